/*
 * Settles a single loan line, either by taking back part or all of it or by selling what is still
 * out. Both saves parse the date, open a transaction, read the line afresh and check it, then
 * write a return row through insertReturnRow and the new figures through writeLoanLine. They
 * differ in stock and price: a take-back raises stock and uses the loan's price, while a sale uses
 * the entered price and hands over to SaveSaleOfGoodsOut. Commit comes last, so the numbers, rows
 * and loan line stand or fall together.
 */
#include "loans/loansettle.h"

#include <QDate>

#include "data/loansale.h"
#include "data/money.h"
#include "data/numbering.h"
#include "data/posting.h"
#include "data/tradedoc.h"
#include "db/connection.h"
#include "db/error.h"
#include "sales/salesave.h"

namespace {

using money::Decimal;

// The column order must match the indexes v[0] to v[12] in ReadOpenLoanLine.
const QString kLineSql = QStringLiteral(
    "select [编号],[客户名称],[借出日期],[单据号],[商品编号],[商品名称],[单位],[规格型号],[颜色],[出货仓库],[单价],"
    "[借出数量],[总金额] from [借货单明细] where [编号]=:bh");

Decimal exact(double v) { return Decimal::fromDouble(v); }

QDate parseDate(const QString& text) {
    const QDate d = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid()) throw db::Error(QStringLiteral("日期“%1”不正确！").arg(text));
    return d;
}

// Called inside the transaction, so the check sees the line as stored now, not as a window showed
// it. A negative quantity passes here and is refused later by both callers.
OpenLoanLine requireLine(db::Connection& c, qint64 key) {
    const auto line = ReadOpenLoanLine(c, key);
    if (!line || line->outstanding == 0) throw db::Error(QStringLiteral("该借货记录已结清或已不存在！"));
    return *line;
}

struct ProductRow {
    double stock;
    QString unit, model, colour;
};

// The take-back uses the stock figure, the sale uses unit, model and colour.
ProductRow requireProduct(db::Connection& c, const QString& code) {
    const auto row = c.readRow(QStringLiteral("select [库存数量],[单位],[规格型号],[颜色] from [商品信息] "
                                              "where [商品编号]=:spbh"),
                               {{"spbh", code}});
    if (!row) throw db::Error(QStringLiteral("商品编号为“%1”的商品已不存在，不能保存！").arg(code));
    return {(*row)[0].toDouble(), (*row)[1].toString(), (*row)[2].toString(), (*row)[3].toString()};
}

struct ReturnRow {
    QString number, date;
    double price = 0, quantity = 0, amount = 0;
    QString handler, operatorName, remark;
};

// The goods are described from the loan line; price and amount come from the caller, because a
// sale does not use the loan's price. The remark is stored as given: the sale's suffix begins with
// a space that trimming would remove after an empty remark.
void insertReturnRow(db::Connection& c, const OpenLoanLine& l, const ReturnRow& r) {
    c.execute(QStringLiteral("insert into [还货单明细] ([客户名称],[单据号],[还货日期],[商品编号],[商品名称],[单位],[单价],"
                             "[数量],[总金额],[经办人],[操作员],[备注],[规格型号],[颜色]) "
                             "values(:khmc,:djh,:hhrq,:spbh,:spmc,:dw,:dj,:sl,:zje,:jbr,:czy,:bz,:ggxh,:ys)"),
              {{"khmc", l.customer},
               {"djh", r.number},
               {"hhrq", r.date},
               {"spbh", l.productCode},
               {"spmc", l.productName},
               {"dw", l.unit},
               {"dj", r.price},
               {"sl", r.quantity},
               {"zje", r.amount},
               {"jbr", r.handler.trimmed()},
               {"czy", r.operatorName},
               {"bz", r.remark},
               {"ggxh", l.model},
               {"ys", l.colour}});
}

// Sets final figures, not differences. A settled line is kept at 0, which is how requireLine
// recognises it.
void writeLoanLine(db::Connection& c, qint64 key, double outstanding, double amount) {
    c.execute(QStringLiteral("update [借货单明细] set [借出数量]=:jcsl,[总金额]=:zje where [编号]=:bh"),
              {{"jcsl", outstanding}, {"zje", amount}, {"bh", key}});
}

}  // namespace

std::optional<OpenLoanLine> ReadOpenLoanLine(db::Connection& c, qint64 key) {
    const auto r = c.readRow(kLineSql, {{"bh", key}});
    if (!r) return std::nullopt;
    const auto& v = *r;
    return OpenLoanLine{v[0].toLongLong(), v[1].toString(), v[2].toString(), v[3].toString(), v[4].toString(),
                        v[5].toString(),   v[6].toString(), v[7].toString(), v[8].toString(), v[9].toString(),
                        v[10].toDouble(),  v[11].toDouble(), v[12].toDouble()};
}

// With 5 still out, "5" passes because the difference is 0, "5.01" is too much and "0" gets the
// second message. The comparison is made in decimals, so the full quantity is not refused over a
// binary fraction.
std::optional<QString> LoanReturnRefusal(const QString& quantityText, double outstanding) {
    const auto q = Decimal::parse(quantityText);
    if (!q) return QStringLiteral("还货数量不正确，请重新输入！");
    if (q->sign() <= 0) return QStringLiteral("还货数量必须大于0！");
    if ((exact(outstanding) - *q).sign() < 0) return QStringLiteral("还货数量不能大于借货数量！");
    return std::nullopt;
}

QString SaveLoanReturn(db::Connection& c, const LoanReturnEntry& e) {
    const QDate date = parseDate(e.date);
    db::Transaction t(c);
    const OpenLoanLine l = requireLine(c, e.key);
    if (const auto refusal = LoanReturnRefusal(e.quantity, l.outstanding)) throw db::Error(*refusal);
    // Safe to dereference: the refusal check just above throws when the text does not parse.
    const Decimal q = *Decimal::parse(e.quantity);
    const ProductRow product = requireProduct(c, l.productCode);

    ReturnRow r;
    r.number = ReserveDocumentNumber(c, DocumentFamily::LoanReturn, date);
    r.date = e.date;
    r.price = l.price;
    r.quantity = q.toDouble();
    r.amount = LineAmount(l.price, r.quantity);
    r.handler = e.handler;
    r.operatorName = e.operatorName;
    r.remark = e.remark.trimmed();
    insertReturnRow(c, l, r);

    // The product total and the warehouse row below move by the same quantity, mirroring what
    // SaveLoan took off.
    c.execute(QStringLiteral("update [商品信息] set [库存数量]=:sl where [商品编号]=:spbh"),
              {{"sl", (exact(product.stock) + q).toDouble()}, {"spbh", l.productCode}});
    PostStockChange(c, l.productCode, l.warehouse, r.quantity, l.price);
    // 5 out at 2.5 (amount 12.5) less 2 leaves 3 and 7.5. The amount falls by the exact product,
    // while the return row holds LineAmount's rounded one: 2 × 0.333 lowers it by 0.666 but is
    // recorded as 0.67.
    writeLoanLine(c, l.key, (exact(l.outstanding) - q).toDouble(),
                  (exact(l.amount) - q * exact(l.price)).toDouble());
    t.commit();
    return r.number;
}

double LoanSaleDue(double outstanding, double price) { return LineAmount(price, outstanding); }

LoanSaleNumbers SaveLoanSale(db::Connection& c, const LoanSaleEntry& e) {
    const QDate date = parseDate(e.date);
    db::Transaction t(c);
    const OpenLoanLine l = requireLine(c, e.key);
    // requireLine stops only at exactly 0, so negative lines are caught here.
    if (l.outstanding < 0) throw db::Error(QStringLiteral("该借货记录的借货数量小于0，不能转为销售！"));
    const ProductRow product = requireProduct(c, l.productCode);
    RequireParty(c, PartyKind::Customer, l.customer);
    const double due = LoanSaleDue(l.outstanding, e.price);
    const QString remark = e.remark.trimmed();

    LoanSaleNumbers out;
    ReturnRow r;
    r.number = out.returnNumber = ReserveDocumentNumber(c, DocumentFamily::LoanReturn, date);
    r.date = e.date;
    r.price = e.price;
    // The whole remainder goes at once; there is no partial sale. No stock is posted for this
    // return, since the goods already left stock when they were lent.
    r.quantity = l.outstanding;
    r.amount = due;
    r.handler = e.handler;
    r.operatorName = e.operatorName;
    r.remark = remark + kLoanReturnSuffix;
    insertReturnRow(c, l, r);

    SaleEntry s;
    s.date = e.date;
    s.customer = l.customer;
    s.warehouse = l.warehouse;
    s.due = due;
    s.received = e.paid;
    // A due of 100 with 30 paid leaves a debt of 70.
    s.debt = MoneySub(due, e.paid);
    s.discount = 0;
    s.handler = e.handler.trimmed();
    s.operatorName = e.operatorName;
    s.remark = remark + kLoanSaleSuffix;
    TradeLine line;
    line.productCode = l.productCode;
    line.productName = l.productName;
    // Model, colour and unit come from the product as it stands now, whereas the name is the one
    // stored on the loan line.
    line.model = product.model;
    line.colour = product.colour;
    line.unit = product.unit;
    line.price = e.price;
    line.discountRate = 1;
    line.quantity = l.outstanding;
    line.amount = due;
    // The remark travels twice: with the suffix inside s, and plain as the last argument.
    out.saleNumber = SaveSaleOfGoodsOut(c, s, {line}, remark);

    // Zeroing the line makes requireLine refuse a second settlement.
    writeLoanLine(c, l.key, 0, 0);
    t.commit();
    return out;
}
