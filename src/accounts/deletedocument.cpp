#include "accounts/deletedocument.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "accounts/accountswindow.h"
#include "data/korvexsDM.h"
#include "data/loansale.h"
#include "data/money.h"
#include "data/tradedoc.h"
#include "db/dataset.h"
#include "db/error.h"
#include "db/statement.h"
#include "ui/forms.h"
#include "ui/seams.h"

namespace {

const QString kConfirmTail = QStringLiteral("\r\r确定删除吗？");

bool productExists(db::Connection& c, const QString& code) {
    return c.readRow("select 1 from [商品信息] where [商品编号]=:spbh", {{"spbh", code}}).has_value();
}

bool partyExists(db::Connection& c, PartyKind side, const QString& party) {
    try {
        RequireParty(c, side, party);
        return true;
    } catch (const db::Error&) {
        return false;
    }
}

bool hasGoods(TradeKind k) {
    return k == TradeKind::PurchaseReceipt || k == TradeKind::PurchaseReturn || k == TradeKind::Sale ||
           k == TradeKind::CustomerReturn;
}

// The product total and the stock row by `quantity`, nothing else of the product.
void moveStock(db::Connection& c, const TradeLine& l, const QString& warehouse, double quantity) {
    const QString code = l.productCode.trimmed();
    const auto p = c.readRow("select [库存数量] from [商品信息] where [商品编号]=:spbh", {{"spbh", code}});
    c.execute("update [商品信息] set [库存数量]=:kcsl where [商品编号]=:spbh",
              {{"kcsl", MoneyAdd((*p)[0].toDouble(), quantity)}, {"spbh", code}});
    PostStockChange(c, code, warehouse, quantity, l.price);
}

// A purchase line taken back: the product total and the stock row by −数量 (a return's stored negative
// quantity brings its goods back); the cost stays as the receipt averaged it.
void reversePurchaseLine(db::Connection& c, const TradeLine& l, const QString& warehouse) {
    moveStock(c, l, warehouse, -l.quantity);
}

// A sale or customer-return line taken back: the sale's own posting with the signs turned.
void reverseSaleLine(db::Connection& c, const TradeLine& l, const QString& warehouse) {
    TradeLine back = l;
    back.quantity = -l.quantity;
    back.amount = -l.amount;
    PostSaleLine(c, back, warehouse);
}

// Each cash row of the number taken out of its own account, then the rows deleted.
void reverseCashRows(db::Connection& c, const QString& number) {
    db::Statement& rows = c.prepare("select [科目名称],[金额] from [现金银行明细] where [单据号]=:djh");
    rows.reset();
    rows.bindAll({{"djh", number}});
    std::vector<std::pair<QString, double>> moves;
    while (rows.step()) moves.emplace_back(rows.value(0).toString(), rows.value(1).toDouble());
    rows.reset();
    for (const auto& [account, amount] : moves) {
        const auto balance = c.readRow("select [累计余额] from [帐户信息] where [现金及银行]=:xjyh", {{"xjyh", account}});
        if (!balance) continue;
        c.execute("update [帐户信息] set [累计余额]=:ljye where [现金及银行]=:xjyh",
                  {{"ljye", MoneySub((*balance)[0].toDouble(), amount)}, {"xjyh", account}});
    }
    c.execute("delete from [现金银行明细] where [单据号]=:djh", {{"djh", number}});
}

// A payment under an opening's name that an earlier version stored without posting it: a non-zero amount
// and no cash row. Its amount never reached the balance, so none is taken back.
bool storedUnposted(db::Connection& c, TradeKind kind, const TradeHeader& h) {
    if (kind != TradeKind::SupplierPayment && kind != TradeKind::CustomerReceipt) return false;
    const QString method = h.description.trimmed();
    if (method != tradeKindValues(TradeKind::OpeningPayable).description &&
        method != tradeKindValues(TradeKind::OpeningReceivable).description)
        return false;
    return h.paid != 0 && !c.readRow("select 1 from [现金银行明细] where [单据号]=:djh", {{"djh", h.number}});
}

std::vector<TradeLine> linesByProduct(db::Connection& c, const QString& number) {
    std::vector<TradeLine> lines = ReadTradeLines(c, number);
    std::stable_sort(lines.begin(), lines.end(),
                     [](const TradeLine& a, const TradeLine& b) { return a.productCode < b.productCode; });
    return lines;
}

}  // namespace

void DeleteTradeDocumentFromBooks(db::Connection& c, const QString& number, const std::function<void()>& removeHeader) {
    db::Transaction t(c);
    const TradeHeader h = ReadTradeHeader(c, number);
    const TradeKind kind = tradeKindOf(h);
    const PartyKind side = h.partyKind();
    if (hasGoods(kind)) {
        const QString warehouse = h.warehouse.trimmed();
        // A loan turned into a sale never added to the sold totals: its goods come back, the totals stay.
        const bool loanSale = kind == TradeKind::Sale && IsLoanSale(c, number);
        for (const TradeLine& l : linesByProduct(c, number)) {
            if (!productExists(c, l.productCode.trimmed())) continue;
            if (kind == TradeKind::PurchaseReceipt || kind == TradeKind::PurchaseReturn)
                reversePurchaseLine(c, l, warehouse);
            else if (loanSale)
                moveStock(c, l, warehouse, l.quantity);
            else
                reverseSaleLine(c, l, warehouse);
        }
        c.execute("delete from [单据明细] where [单据号]=:djh", {{"djh", number}});
    }
    const QString party = h.party.trimmed();
    if (partyExists(c, side, party) && !storedUnposted(c, kind, h)) AdjustPartyBalance(c, side, party, -h.debt);
    reverseCashRows(c, number);
    if (removeHeader)
        removeHeader();
    else
        c.execute("delete from [单据汇总] where [单据号]=:djh", {{"djh", number}});
    t.commit();
}

QString DeletionConfirmation(PartyKind side, TradeKind kind) {
    switch (kind) {
    case TradeKind::PurchaseReceipt: return QStringLiteral("说明：删除该单后库存将减少，原进货操作将撤销！") + kConfirmTail;
    case TradeKind::PurchaseReturn: return QStringLiteral("说明：删除该单后库存将增加，原退货操作将撤销！") + kConfirmTail;
    case TradeKind::Sale: return QStringLiteral("说明：删除该单后库存将增加，原销售业务将撤销！") + kConfirmTail;
    case TradeKind::CustomerReturn: return QStringLiteral("说明：删除该单后库存将减少，原退货业务将撤销！") + kConfirmTail;
    default: break;
    }
    return side == PartyKind::Supplier ? QStringLiteral("说明：删除该单后与该供货商的往来帐务将发生变化！") + kConfirmTail
                                       : QStringLiteral("说明：删除该单后与该客户的往来帐务将发生变化！") + kConfirmTail;
}

void DeleteAccountsDocument(AccountsWindow& w) {
    const auto doc = w.CurrentDocument();
    if (!doc) return;
    const PartyKind side = w.side().party;
    auto& c = korvexsDMForm().mainADOC;
    // The confirmation names what the document is; its listed 类型 may be a payment method's name.
    TradeKind kind;
    try {
        kind = tradeKindOf(ReadTradeHeader(c, doc->number));
    } catch (const db::Error& e) {
        ui::error(e.text());
        w.DocumentRemoved();
        return;
    }
    if (!ui::confirm(DeletionConfirmation(side, kind))) return;
    // The list's own row is the header: it leaves the list with the deletion, and the 40,000 rows of a
    // long period need not be read again.
    db::Dataset& list = w.side().list();
    try {
        DeleteTradeDocumentFromBooks(c, doc->number, [&list] { list.remove(); });
    } catch (const db::Error& e) {
        ui::error(e.text());
        w.DocumentRemoved();   // the list as the database has it
        return;
    }
    w.RefreshDocumentLines();
}

void DeleteSupplierDocument() { DeleteAccountsDocument(forms::get<TwlzwghsForm>()); }
void DeleteCustomerDocument() { DeleteAccountsDocument(forms::get<TwlzwkhForm>()); }
