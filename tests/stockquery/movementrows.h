/*
 * Writes test documents row by row: each function is one parameterised insert into one header or
 * line table. Nothing ties a line to its header except the document number the test passes to
 * both, so a mistyped number leaves the line without a header. The functions compute nothing:
 * amounts, dates and signs are stored as given, and no stock or cost figure is changed here. A
 * test therefore writes the header, then its lines, and sets product stock and cost separately.
 */
#pragma once
#include <QString>

#include "db/connection.h"

// Documents of every kind that moves stock, written straight into their tables, for the movement ledger
// and statistics tests. Handler 经办甲, operator 操作乙 throughout.
namespace movementrows {

// The kind and the state are written as given and are not derived from the number, so a CT number
// needs the matching 采购退货 passed with it. An empty state is accepted too and stands for a held
// document.
inline void trade(db::Connection& c, const QString& no, const QString& date, const QString& kind,
                  const QString& state, const QString& party, const QString& warehouse = QStringLiteral("主仓库")) {
    c.exec("insert into [单据汇总] ([单据号],[开单日期],[状态],[客户名称],[仓库名称],[经办人],[操作员],[业务类型]) "
           "values(:n,:d,:s,:p,:w,'经办甲','操作乙',:k)",
           {{"n", no}, {"d", date}, {"s", state}, {"p", party}, {"w", warehouse}, {"k", kind}});
}

// The discount is a factor, with 1 meaning none, and the amount is not worked out from it: the
// caller keeps price × discount × quantity in step, as in 12 × 0.5 × 4 = 24. Return lines take a
// negative quantity and amount.
inline void tradeLine(db::Connection& c, const QString& no, const QString& code, const QString& name, double price,
                      double discount, double qty, double amount) {
    c.exec("insert into [单据明细] ([单据号],[商品编号],[商品名称],[单位],[单价],[折扣率],[数量],[总金额]) "
           "values(:n,:c,:m,'个',:p,:r,:q,:a)",
           {{"n", no}, {"c", code}, {"m", name}, {"p", price}, {"r", discount}, {"q", qty}, {"a", amount}});
}

// A transfer (DB) or requisition (LT) header: out and in warehouses.
inline void transfer(db::Connection& c, const QString& no, const QString& date, const QString& out, const QString& in) {
    // No state is written for a transfer, unlike a trade document or a production order.
    c.exec("insert into [调拨单] ([调拨单号],[调出仓库],[调入仓库],[调拨日期],[经办人],[操作员]) "
           "values(:n,:o,:i,:d,'经办甲','操作乙')",
           {{"n", no}, {"o", out}, {"i", in}, {"d", date}});
}
inline void requisition(db::Connection& c, const QString& no, const QString& date, const QString& out,
                        const QString& in) {
    // Same order of arguments as transfer, out before in; swapping the two warehouses would
    // reverse the movement without any error.
    c.exec("insert into [领退单] ([领退单号],[领出仓库],[领入仓库],[领退日期],[经办人],[操作员]) "
           "values(:n,:o,:i,:d,'经办甲','操作乙')",
           {{"n", no}, {"o", out}, {"i", in}, {"d", date}});
}
// A line of 调拨单明细 or 领退单明细 (`table`, its date and number columns `prefix`日期 / `prefix`单号).
inline void movedLine(db::Connection& c, const QString& table, const QString& prefix, const QString& no,
                      const QString& date, const QString& code, double qty) {
    // Table and column names cannot be bound as parameters, so they are put into the text while
    // the values stay bound. With 调拨单明细 and 调拨 the columns become [调拨日期] and [调拨单号]. The date is
    // repeated on the line, so the caller must give the header's date again.
    c.exec(QStringLiteral("insert into [%1] ([%2日期],[%2单号],[商品编号],[商品名称],[数量],[单位]) "
                          "values(:d,:n,:c,'名',:q,'个')")
               .arg(table, prefix),
           {{"d", date}, {"n", no}, {"c", code}, {"q", qty}});
}

// A loss (报损) or overflow (报溢) header and line.
inline void writeOff(db::Connection& c, const QString& prefix, const QString& no, const QString& date,
                     const QString& warehouse) {
    // One argument fills every %1: 报损 gives [报损单], [报损单号] and [报损日期].
    c.exec(QStringLiteral("insert into [%1单] ([%1单号],[%1日期],[仓库名称],[经办人],[操作员]) "
                          "values(:n,:d,:w,'经办甲','操作乙')")
               .arg(prefix),
           {{"n", no}, {"d", date}, {"w", warehouse}});
}
inline void writeOffLine(db::Connection& c, const QString& prefix, const QString& no, const QString& date,
                         const QString& code, double price, double qty, double amount) {
    // The line holds no warehouse; that stands only in the header with the same number.
    c.exec(QStringLiteral("insert into [%1单明细] ([%1日期],[%1单号],[商品编号],[商品名称],[单价],[数量],[总金额]) "
                          "values(:d,:n,:c,'名',:p,:q,:a)")
               .arg(prefix),
           {{"d", date}, {"n", no}, {"c", code}, {"p", price}, {"q", qty}, {"a", amount}});
}

// A split (拆分) or bundle (捆绑) header (its own product) and line (a part).
inline void splitBundle(db::Connection& c, const QString& prefix, const QString& no, const QString& date,
                        const QString& warehouse, const QString& code, double cost, double qty, double amount) {
    // The header is itself a movement of a product, with its own cost, quantity and amount; :k
    // carries the cost price.
    c.exec(QStringLiteral("insert into [%1单] ([%1单号],[%1日期],[仓库名称],[商品编号],[商品名称],[成本价],[数量],"
                          "[总金额],[经办人],[操作员]) values(:n,:d,:w,:c,'名',:k,:q,:a,'经办甲','操作乙')")
               .arg(prefix),
           {{"n", no}, {"d", date}, {"w", warehouse}, {"c", code}, {"k", cost}, {"q", qty}, {"a", amount}});
}
inline void splitBundleLine(db::Connection& c, const QString& prefix, const QString& no, const QString& date,
                            const QString& code, double price, double qty, double amount) {
    // Holds a part under the same number as the header; its price and amount are independent of
    // the header's cost and amount.
    c.exec(QStringLiteral("insert into [%1单明细] ([%1日期],[%1单号],[商品编号],[商品名称],[单价],[数量],[总金额]) "
                          "values(:d,:n,:c,'名',:p,:q,:a)")
               .arg(prefix),
           {{"d", date}, {"n", no}, {"c", code}, {"p", price}, {"q", qty}, {"a", amount}});
}

// A production order, a product line and a material row of that line.
inline void order(db::Connection& c, const QString& no, const QString& date, const QString& state,
                  const QString& warehouse = QStringLiteral("主仓库")) {
    // Uses plain [单据号] and [开单日期] like a trade document, so no prefix is needed.
    c.exec("insert into [生产单] ([单据号],[开单日期],[状态],[仓库名称],[经办人],[操作员]) "
           "values(:n,:d,:s,:w,'经办甲','操作乙')",
           {{"n", no}, {"d", date}, {"s", state}, {"w", warehouse}});
}
inline void orderLine(db::Connection& c, const QString& no, const QString& code, const QString& name, double unitCost,
                      double qty, double total) {
    // The total is given beside the unit cost, not derived: 1.5 × 3 is passed as 4.5.
    c.exec("insert into [生产单明细] ([单据号],[商品编号],[商品名称],[单位],[单价],[数量],[总成本]) "
           "values(:n,:c,:m,'个',:p,:q,:t)",
           {{"n", no}, {"c", code}, {"m", name}, {"p", unitCost}, {"q", qty}, {"t", total}});
}
inline void material(db::Connection& c, const QString& no, const QString& code, const QString& name, double perUnit,
                     double units, const QString& warehouse = QStringLiteral("主仓库")) {
    // The row keeps only the order's number, not the product made. Quantity used is per unit times
    // units, 2 × 2 = 4, and the units are given here again rather than read from the order line.
    // The warehouse is the material's own and may differ from the order's.
    c.exec("insert into [生产单配料明细] ([单据号],[配料编号],[配料名称],[配料数量],[生产数量],[仓库]) "
           "values(:n,:c,:m,:p,:u,:w)",
           {{"n", no}, {"c", code}, {"m", name}, {"p", perUnit}, {"u", units}, {"w", warehouse}});
}

}  // namespace movementrows
