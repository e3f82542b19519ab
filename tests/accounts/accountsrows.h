/*
 * Writes document headers and lines straight into the test database, and removes print previews
 * left open by a test. addDoc and addLine are independent: a line is tied to its header only by
 * the number the caller passes.
 */
#pragma once
#include <QApplication>
#include <QPointer>
#include <QString>

#include "app/vornpreview.h"
#include "data/tradedoc.h"
#include "db/connection.h"

// Stored documents of both sides for the accounts tests, written through the trade-document core's own
// header and line statements.
namespace accountsrows {

struct Doc {
    const char* number;
    const char* date;
    const char* party;
    TradeKind kind;
    double due = 0, paid = 0, debt = 0, discount = 0;
    const char* method = "";   // 单据说明 of a payment or receipt
    const char* state = "已审核";
};

// `method` reaches the header only for a supplier payment or customer receipt; other kinds keep
// the description makeTradeHeader gave them.
inline void addDoc(db::Connection& c, const Doc& d) {
    TradeHeader h = makeTradeHeader(d.kind);
    h.number = d.number;
    h.date = d.date;
    h.state = d.state;
    h.party = d.party;
    h.warehouse = "主仓库";
    h.due = d.due;
    h.paid = d.paid;
    h.debt = d.debt;
    h.discount = d.discount;
    h.handler = "张三";
    h.operatorName = "超级用户";
    if (d.kind == TradeKind::SupplierPayment || d.kind == TradeKind::CustomerReceipt) h.description = d.method;
    InsertTradeHeader(c, h);
}

inline void addLine(db::Connection& c, const QString& number, const QString& code, double qty, double amount) {
    TradeLine l;
    l.number = number;
    l.productCode = code;
    l.productName = code + "名";
    // The price is derived, so 300 for 2 pieces gives 150; a zero quantity gives 0 instead of a
    // division by zero.
    l.price = qty == 0 ? 0 : amount / qty;
    l.quantity = qty;
    l.amount = amount;
    l.discountRate = 0.9;
    InsertTradeLine(c, l);
}

// Collected first and deleted afterwards, because deleting widgets changes what allWidgets
// returns. QPointer turns null if a preview dies along with an earlier one, and deleting null does
// nothing.
inline void closePreviews() {
    QList<QPointer<TVornPreview>> previews;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* p = qobject_cast<TVornPreview*>(w)) previews << p;
    for (const auto& p : previews) delete p.data();
}

}  // namespace accountsrows
