#include "sales/salesave.h"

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
