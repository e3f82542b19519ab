/*
 * Turns a SaleEntry into a document header and stores it with its lines. SaveSale leaves
 * numbering, storing and posting to SaveTradeDocument, while SaveSaleOfGoodsOut takes these steps
 * itself so that it can post the money and leave the stock alone.
 */
#include "sales/salesave.h"

#include <QDate>

#include "db/error.h"

TradeHeader SaleHeader(const SaleEntry& e) {
    TradeHeader h = makeTradeHeader(TradeKind::Sale);
    h.number = e.number;
    h.date = e.date;
    h.state = e.audited ? kStateAudited : kStatePending;
    h.party = e.customer;
    h.warehouse = e.warehouse;
    h.due = e.due;
    h.paid = e.received;
    h.debt = e.debt;
    h.discount = e.discount;
    h.handler = e.handler;
    h.operatorName = e.operatorName;
    h.originalNumber = e.originalNumber;
    h.remark = e.remark;
    h.returned = false;
    return h;
}

QString SaveSale(db::Connection& c, const SaleEntry& e, const std::vector<WorkingLine>& lines) {
    return SaveTradeDocument(c, SaleHeader(e), TradeLinesFromWorking(lines));
}

QString SaveSaleOfGoodsOut(db::Connection& c, SaleEntry e, std::vector<TradeLine> lines, const QString& cashRemark) {
    // Set before SaleHeader runs, because the header's state is derived from it.
    e.audited = true;
    TradeHeader h = SaleHeader(e);
    // The date is parsed because a new number is reserved for a day; a bad date or an amount out
    // of bounds is refused before the transaction begins.
    const QDate date = QDate::fromString(h.date, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid()) throw db::Error(QStringLiteral("销售日期“%1”不正确！").arg(h.date));
    RequireWithinBound(h, lines);
    db::Transaction t(c);
    // The number must be settled before the loop, as each line carries it. A number already given
    // is used without being reserved again.
    if (h.number.trimmed().isEmpty()) h.number = ReserveDocumentNumber(c, DocumentFamily::Sale, date);
    for (auto& l : lines) {
        l.number = h.number;
        InsertTradeLine(c, l);
    }
    InsertTradeHeader(c, h);
    PostTradeMoney(c, TradeKind::Sale, h, {}, cashRemark);
    t.commit();
    return h.number;
}
