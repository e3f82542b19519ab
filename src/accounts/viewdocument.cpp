#include "accounts/viewdocument.h"

#include "accounts/accountswindow.h"
#include "accounts/wffkreport.h"
#include "data/korvexsDM.h"
#include "data/tradedoc.h"
#include "db/dataset.h"
#include "db/error.h"
#include "purchasing/cgjhreport.h"
#include "sales/spxsreport.h"
#include "ui/forms.h"
#include "ui/seams.h"

namespace {

db::Dataset& openLines(db::Dataset& lines, const QString& number) {
    lines.close();
    lines.param(QStringLiteral("djh"), number).open();
    return lines;
}

// A receipt or a return of either side, on the trade form; a return's stored negative figures are
// turned positive.
void printTradeForm(TradePrintout::Kind kind, const TradeHeader& h) {
    const bool isReturn = kind != TradePrintout::Kind::PurchaseReceipt;
    const double sign = isReturn ? -1 : 1;
    TradePrintout p;
    p.kind = kind;
    p.number = h.number;
    p.warehouse = h.warehouse;
    p.handler = h.handler;
    p.date = h.date;
    p.party = h.party;
    p.note = TradeDocumentNote(sign * h.debt, sign * h.discount);
    p.due = sign * h.due;
    p.paid = sign * h.paid;
    p.operatorName = h.operatorName;
    p.remark = h.remark;
    auto& dm = korvexsDMForm();
    PrintTradeDocument(p, openLines(isReturn ? dm.ADOQ_djmxdjh2 : dm.ADOQ_djmxdjh, h.number));
}

void printSale(const TradeHeader& h) {
    PrintSaleDocument(SalePrintoutOf(h), openLines(korvexsDMForm().ADOQ_djmxdjh1, h.number));
}

// A payment, receipt or opening balance on the slip: an opening prints its 应付金额, the others what
// was paid; the method is the stored 单据说明.
void printSlip(PartyKind side, const TradeHeader& h) {
    const TradeKind kind = tradeKindOf(h);
    PaymentSlip s;
    s.paymentSide = side == PartyKind::Customer ? 2 : 1;
    s.date = h.date;
    s.number = h.number;
    s.party = h.party;
    s.amount = kind == TradeKind::OpeningPayable || kind == TradeKind::OpeningReceivable ? h.due : h.paid;
    s.method = h.description;
    s.remark = h.remark;
    s.handler = h.handler;
    s.operatorName = h.operatorName;
    PrintPaymentSlip(s);
}

// The header row of the number, or none.
std::optional<TradeHeader> storedHeader(const QString& number) {
    auto& c = korvexsDMForm().mainADOC;
    if (!c.readRow("select 1 from [单据汇总] where [单据号]=:djh", {{"djh", number}})) return std::nullopt;
    return ReadTradeHeader(c, number);
}

}  // namespace

void ViewAccountsDocument(AccountsWindow& w) {
    const auto doc = w.CurrentDocument();
    if (!doc) return;
    try {
        // The row's figures are the header's: the list is a selection of [单据汇总].
        const auto h = storedHeader(doc->number);
        if (!h) return;
        // The form follows what the document is, not the listed 类型 (a payment's is its method's name).
        switch (tradeKindOf(*h)) {
        case TradeKind::PurchaseReceipt: printTradeForm(TradePrintout::Kind::PurchaseReceipt, *h); break;
        case TradeKind::PurchaseReturn: printTradeForm(TradePrintout::Kind::PurchaseReturn, *h); break;
        case TradeKind::Sale:
        case TradeKind::HeldRetailSale: printSale(*h); break;
        case TradeKind::CustomerReturn: printTradeForm(TradePrintout::Kind::CustomerReturn, *h); break;
        default: printSlip(w.side().party, *h); break;
        }
    } catch (const db::Error& e) {
        ui::error(e.text());
    }
}

void ViewSupplierDocument() { ViewAccountsDocument(forms::get<TwlzwghsForm>()); }
void ViewCustomerDocument() { ViewAccountsDocument(forms::get<TwlzwkhForm>()); }

void ReprintSalesDocument(const QString& number) {
    const QString prefix = number.left(2).toUpper();
    if (prefix != QStringLiteral("XS") && prefix != QStringLiteral("XT")) return;
    try {
        const auto h = storedHeader(number);
        if (!h) return;
        if (prefix == QStringLiteral("XS"))
            printSale(*h);
        else
            printTradeForm(TradePrintout::Kind::CustomerReturn, *h);
    } catch (const db::Error& e) {
        ui::error(e.text());
    }
}

void ReprintPurchaseDocument(const QString& number) {
    const QString prefix = number.left(2).toUpper();
    if (prefix != QStringLiteral("CJ") && prefix != QStringLiteral("CT")) return;
    try {
        const auto h = storedHeader(number);
        if (!h) return;
        printTradeForm(prefix == QStringLiteral("CJ") ? TradePrintout::Kind::PurchaseReceipt
                                                      : TradePrintout::Kind::PurchaseReturn,
                       *h);
    } catch (const db::Error& e) {
        ui::error(e.text());
    }
}
