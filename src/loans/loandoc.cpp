/*
 * Stores a loan and its effect on stock, and rebuilds the table of goods a customer still holds.
 * ReadLoanLines turns the working rows into plain structs, which MissingLoanProduct can check
 * beforehand and SaveLoan then writes as loan lines, lowering stock in a second pass.
 * RebuildUnreturnedGoods later reads those same loan lines back, summed by product. The link
 * between the two is 借出数量: a line counts as still out until that figure is 0.
 */
#include "loans/loandoc.h"

#include <QDate>
#include <QHash>
#include <cmath>

#include "data/money.h"
#include "data/numbering.h"
#include "data/posting.h"
#include "data/workingtables.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "db/error.h"
#include "db/nocase.h"

namespace {

// Read by position: column 0 is the price, column 1 the stock. Changing the select order means
// changing the indexes in SaveLoan.
const QString kProductSql = QStringLiteral("select [预设进价],[库存数量] from [商品信息] where [商品编号]=:spbh");

QString missingProductText(const QString& code) {
    return QStringLiteral("商品编号为“%1”的商品已不存在，不能借出！").arg(code);
}

// 借出数量 × 单价 as the decimals they were typed as, not rounded.
double LoanAmount(double quantity, double price) {
    // Infinity and NaN have no decimal form, so they take the plain double product. Finite values
    // go through decimals: 3 × 0.1 gives 0.3, not 0.30000000000000004.
    if (!std::isfinite(quantity) || !std::isfinite(price)) return quantity * price;
    return (money::Decimal::fromDouble(quantity) * money::Decimal::fromDouble(price)).toDouble();
}

}  // namespace

std::vector<LoanLine> ReadLoanLines(db::Connection& c) {
    std::vector<LoanLine> out;
    for (const QVariantMap& r : ReadWorkingRows(c, WorkingTable::LoanLines))
        out.push_back({r.value(QStringLiteral("序号")).toInt(), r.value(QStringLiteral("商品名称")).toString(),
                       r.value(QStringLiteral("单位")).toString(), r.value(QStringLiteral("规格型号")).toString(),
                       r.value(QStringLiteral("颜色")).toString(), r.value(QStringLiteral("数量")).toDouble(),
                       r.value(QStringLiteral("商品编号")).toString()});
    return out;
}

// Looks only, outside any transaction of its own, so a product can vanish after the answer;
// SaveLoan therefore looks each one up again.
std::optional<QString> MissingLoanProduct(db::Connection& c, const std::vector<LoanLine>& lines) {
    for (const LoanLine& l : lines)
        if (!c.readRow(kProductSql, {{"spbh", l.productCode}})) return l.productCode;
    return std::nullopt;
}

QString SaveLoan(db::Connection& c, const LoanHeader& h, const std::vector<LoanLine>& lines) {
    // Parsed before the transaction opens, so a date such as 2024-02-30 is refused before a number
    // is reserved.
    const QDate date = QDate::fromString(h.date, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid()) throw db::Error(QStringLiteral("借货日期“%1”不正确！").arg(h.date));
    const QString customer = h.customer.trimmed();
    const QString warehouse = h.warehouse.trimmed();
    db::Transaction t(c);
    const QString number = ReserveDocumentNumber(c, DocumentFamily::Loan, date);
    // This pass finishes before any stock moves. It also proves that each product exists, which
    // the second pass relies on.
    for (const LoanLine& l : lines) {
        const auto product = c.readRow(kProductSql, {{"spbh", l.productCode}});
        if (!product) throw db::Error(missingProductText(l.productCode));
        const double price = (*product)[0].toDouble();
        c.execute(QStringLiteral("insert into [借货单明细] ([客户名称],[借出日期],[单据号],[商品编号],[商品名称],[单位],"
                                    "[单价],[借出数量],[总金额],[出货仓库],[经办人],[操作员],[备注],[规格型号],[颜色]) "
                                    "values(:khmc,:jcrq,:djh,:spbh,:spmc,:dw,:dj,:jcsl,:zje,:chck,:jbr,:czy,:bz,:ggxh,:ys)"),
                     {{"khmc", customer},
                      {"jcrq", h.date},
                      {"djh", number},
                      {"spbh", l.productCode},
                      {"spmc", l.productName},
                      {"dw", l.unit},
                      {"dj", price},
                      {"jcsl", l.quantity},
                      {"zje", LoanAmount(l.quantity, price)},
                      {"chck", warehouse},
                      {"jbr", h.handler.trimmed()},
                      {"czy", h.operatorName},
                      {"bz", h.remark.trimmed()},
                      {"ggxh", l.model},
                      {"ys", l.colour}});
    }
    // Each line reads what the one before wrote, so a product on two lines goes out twice.
    for (const LoanLine& l : lines) {
        // Dereferenced without a test because the first pass found the same code in this
        // transaction. With stock 10 and lines of 3 and 4 for one product, the passes write 7,
        // then 3.
        const auto product = c.readRow(kProductSql, {{"spbh", l.productCode}});
        c.execute(QStringLiteral("update [商品信息] set [库存数量]=:sl where [商品编号]=:spbh"),
                     {{"sl", MoneySub((*product)[1].toDouble(), l.quantity)}, {"spbh", l.productCode}});
        // Negative because the goods leave the warehouse; SaveLoanReturn posts the opposite sign.
        PostStockChange(c, l.productCode, warehouse, -l.quantity, 0);
    }
    t.commit();
    return number;
}

void RebuildUnreturnedGoods(db::Connection& c, const QString& customer) {
    struct Goods {
        QString code, name, unit, model, colour;
        money::Decimal quantity;
    };
    // Settled lines stay in the table at 0, hence the filter. The order by 编号 decides which line
    // supplies the name and the other texts.
    db::Dataset out(&c, QStringLiteral("select [商品编号],[商品名称],[单位],[规格型号],[颜色],[借出数量] from [借货单明细] "
                                       "where [客户名称]=:khmc and [借出数量]<>0 order by [编号]"));
    out.param(QStringLiteral("khmc"), customer).open();
    std::vector<Goods> goods;
    // Holds positions in goods, not pointers, since push_back may move the elements. The vector
    // keeps the order of first appearance, which a hash would lose.
    QHash<QString, size_t> byCode;   // codes compare as the table does, ignoring ASCII case
    for (out.first(); !out.eof(); out.next()) {
        const QString code = out.field(0).toString();
        const money::Decimal q = money::Decimal::fromDouble(out.field(5).toDouble());
        auto it = byCode.find(db::foldAscii(code));
        if (it != byCode.end()) {
            // Lines "A1" with 2 and "a1" with 3 become one row "A1" with 5.
            goods[*it].quantity = goods[*it].quantity + q;
            continue;
        }
        byCode.insert(db::foldAscii(code), goods.size());
        goods.push_back({code, out.field(1).toString(), out.field(2).toString(), out.field(3).toString(),
                         out.field(4).toString(), q});
    }
    out.close();
    db::Transaction t(c);
    // Clears the rows of whichever customer was there before, so the table holds one customer at a
    // time. A customer with nothing out leaves it empty.
    c.execute(QStringLiteral("delete from [未归还商品]"), {});
    for (const Goods& g : goods)
        c.execute(QStringLiteral("insert into [未归还商品] ([商品编号],[商品名称],[单位],[规格型号],[颜色],[借货数量]) "
                                    "values(:spbh,:spmc,:dw,:ggxh,:ys,:jhsl)"),
                     {{"spbh", g.code},
                      {"spmc", g.name},
                      {"dw", g.unit},
                      {"ggxh", g.model},
                      {"ys", g.colour},
                      {"jhsl", g.quantity.toDouble()}});
    t.commit();
}
