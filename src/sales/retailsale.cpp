/*
 * Keeps unfinished counter sales in the ordinary document tables, lists them for resuming and
 * turns them into finished sales. Only its header values mark a sale as held, so the test in
 * kHeldWhere guards both deletion and checkout. Holding again and checking out both remove the
 * stored copy first and then write the lines handed in by the caller, inside one transaction.
 * ListHeldSales and HeldSaleLines are the reading side, for the list and for one sale's lines.
 */
#include "sales/retailsale.h"

#include <QHash>

#include "data/money.h"
#include "db/error.h"
#include "db/statement.h"

namespace {

// ListHeldSales spells out the same three conditions with its h. prefix. Change both together, or
// the list shows sales that DeleteHeldSale will not touch. A NULL in one of these columns does not
// equal '' in SQL, so such a header does not count as held.
const QString kHeldWhere = QStringLiteral("[客户名称]='' and [状态]='' and [业务类型]='商品销售'");

}  // namespace

// Adds in money::Decimal because doubles drift: ten lines of 0.1 summed as doubles give
// 0.9999999999999999, not 1.
double RetailTotal(const std::vector<WorkingLine>& lines) {
    money::Decimal sum;
    for (const WorkingLine& l : lines) sum = sum + money::Decimal::fromDouble(l.amount);
    return sum.toDouble();
}

QString HeldSaleGoneText(const QString& number) {
    return QStringLiteral("挂单“%1”已经结帐或已被删除，本次结帐没有保存任何数据。请核对该笔销售后重新开始销售。").arg(number);
}

bool IsHeldSale(db::Connection& c, const QString& number) {
    return c.readRow("select [单据号] from [单据汇总] where [单据号]=:djh and " + kHeldWhere, {{"djh", number}})
        .has_value();
}

bool DeleteHeldSale(db::Connection& c, const QString& number) {
    // Opened before the check so that the check and both deletes belong to one transaction.
    // HoldRetailSale and CheckOutRetailSale call this with their own transaction already open.
    db::Transaction t(c);
    if (!IsHeldSale(c, number)) return false;
    // Both deletes go by number alone; the check above is what keeps them away from documents that
    // are not held.
    c.execute("delete from [单据明细] where [单据号]=:djh", {{"djh", number}});
    c.execute("delete from [单据汇总] where [单据号]=:djh", {{"djh", number}});
    t.commit();
    return true;
}

QString HoldRetailSale(db::Connection& c, const QString& resumedNumber, const QString& remark,
                       const std::vector<WorkingLine>& lines, const QDate& day) {
    TradeHeader h = makeTradeHeader(TradeKind::HeldRetailSale);
    h.date = day.toString(QStringLiteral("yyyy-MM-dd"));
    h.remark = remark.trimmed();
    db::Transaction t(c);
    // The result is ignored: if the resumed sale is no longer held, the lines are still stored
    // under a new number. CheckOutRetailSale refuses in the same case.
    if (!resumedNumber.isEmpty()) DeleteHeldSale(c, resumedNumber);
    const QString number = SaveTradeDocument(c, h, TradeLinesFromWorking(lines));
    t.commit();
    return number;
}

QString CheckOutRetailSale(db::Connection& c, SaleEntry e, const QString& resumedNumber,
                           const std::vector<WorkingLine>& lines) {
    e.audited = true;
    // Overwrites any number the caller put into the entry. An empty resumedNumber leaves it empty,
    // which makes SaveSale take a fresh one.
    e.number = resumedNumber;
    db::Transaction t(c);
    // Checked out (or deleted) meanwhile at another counter: storing it again would sell its goods twice.
    if (!resumedNumber.isEmpty() && !DeleteHeldSale(c, resumedNumber))
        throw db::Error(HeldSaleGoneText(resumedNumber));
    // Must follow the delete, because a resumed sale is stored again under the same number.
    const QString number = SaveSale(c, e, lines);
    t.commit();
    return number;
}

int ListHeldSales(db::Connection& c) {
    struct Held {
        QString number, names, remark;
    };
    std::vector<Held> held;
    // Maps a number to its index in held, not to a pointer, since push_back may move the elements.
    QHash<QString, size_t> at;
    // One read for all of them: the headers in table order, each with its lines in code order.
    db::Statement& st = c.prepare(
        "select h.[单据号],h.[备注],d.[商品名称] from [单据汇总] h left join [单据明细] d on d.[单据号]=h.[单据号] "
        "where h.[客户名称]='' and h.[状态]='' and h.[业务类型]='商品销售' order by h.rowid,d.[商品编号],d.rowid");
    st.reset();
    while (st.step()) {
        // The join returns one row per line, so a sale with the lines A and B arrives twice: the
        // first row creates the entry, the second only extends names, giving "A B ".
        const QString number = st.value(0).toString();
        auto it = at.find(number);
        if (it == at.end()) {
            it = at.insert(number, held.size());
            held.push_back({number, {}, st.value(1).toString()});
        }
        // The left join keeps a header without lines; its product name is NULL, and it is listed
        // with empty names.
        if (!st.value(2).isNull()) held[*it].names += st.value(2).toString() + QLatin1Char(' ');
    }
    st.reset();

    db::Transaction t(c);
    EmptyWorkingTable(c, WorkingTable::HeldSalesList);
    for (const Held& h : held)
        AppendWorkingRow(c, WorkingTable::HeldSalesList,
                         {{QStringLiteral("单据号"), h.number}, {QStringLiteral("商品名称"), h.names},
                          {QStringLiteral("备注"), h.remark}});
    t.commit();
    return int(held.size());
}

std::vector<TradeLine> HeldSaleLines(db::Connection& c, const QString& number) {
    std::vector<TradeLine> lines;
    db::Statement& st = c.prepare(
        "select [商品编号],[商品名称],[规格型号],[颜色],[单位],[单价],[折扣率],[数量],[总金额] from [单据明细] "
        "where [单据号]=:djh order by [商品编号],rowid");
    // Reset before binding, in case the statement is still partway through an earlier read, and
    // again after the loop so that it is not left open.
    st.reset();
    st.bindAll({{"djh", number}});
    while (st.step()) {
        TradeLine l;
        l.number = number;
        l.productCode = st.value(0).toString();
        l.productName = st.value(1).toString();
        l.model = st.value(2).toString();
        l.colour = st.value(3).toString();
        l.unit = st.value(4).toString();
        l.price = st.value(5).toDouble();
        l.discountRate = st.value(6).toDouble();
        l.quantity = st.value(7).toDouble();
        l.amount = st.value(8).toDouble();
        lines.push_back(l);
    }
    st.reset();
    return lines;
}
