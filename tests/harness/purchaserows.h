/*
 * Inserts the products, stock, suppliers, employees and working lines that document tests start
 * from, and reads single values back. Each helper writes one row and computes nothing, so related
 * figures, such as a product's total and its warehouse stock, must be made to agree by the caller.
 */
#pragma once
#include <QString>
#include <QVariant>

#include "db/connection.h"
#include "harness/productrows.h"

// Rows the trade-document window tests build on (stocked products, suppliers, handlers, working lines),
// written straight into the tables. Shared by every folder whose windows write documents.
namespace purchaserows {

// The stock argument fills only the product's own quantity column; a quantity in a warehouse needs
// addStockRow as well. Sales totals start at 0.
inline void addProduct(db::Connection& c, const QString& code, const QString& name, double stock = 0,
                       double cost = 0, double lastPrice = 0) {
    c.exec("insert into [商品信息] ([商品编号],[商品名称],[禁用],[单位],[规格型号],[颜色],[生产厂商],[备注],[类别编号],"
           "[预设进价],[最近进价],[成本价],[库存数量],[销售总数],[销售总额]) "
           "values(:c,:n,'否','个','规格','红','厂家','',0,1,:p,:k,:s,0,0)",
           {{"c", code}, {"n", name}, {"s", stock}, {"k", cost}, {"p", lastPrice}});
}

inline void addStockRow(db::Connection& c, const QString& code, const QString& warehouse, double qty) {
    productrows::addStock(c, code, warehouse, qty);
}

// The address comes before the payable amount here, unlike in partytest::addSupplier, and the
// contact is empty text.
inline void addSupplier(db::Connection& c, const QString& name, const QString& phone = {}, const QString& address = {},
                        double payable = 0) {
    c.exec("insert into [供货商] ([供货商名称],[联系人],[联系电话],[我方应付金额],[联系地址]) values(:n,'',:t,:y,:a)",
           {{"n", name}, {"t", phone}, {"y", payable}, {"a", address}});
}

inline void addEmployee(db::Connection& c, const QString& name) {
    c.exec("insert into [员工信息] ([员工姓名]) values(:n)", {{"n", name}});
}

// The insert names no columns, so the nine values must match the table's column count and order,
// with the code last. The amount is stored as given, not worked out from price and quantity.
inline void addWorkingLine(db::Connection& c, int serial, const QString& code, const QString& name, double price,
                           double qty, double amount) {
    c.exec("insert into [临时单据] values(:x,:n,'个','规格','红',:p,:q,:a,:c)",
           {{"x", serial}, {"n", name}, {"p", price}, {"q", qty}, {"a", amount}, {"c", code}});
}

inline QVariant value(db::Connection& c, const QString& sql, const db::Params& params = {}) {
    return c.scalar(sql, params);
}

}  // namespace purchaserows
