#pragma once
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

#include "db/connection.h"

// The running values a posted document changes: stock rows, party balances, cash accounts. Each is
// read, changed and written back, never recomputed from the documents. Every operation runs inside the
// caller's transaction and checks what it needs before it writes (one that writes twice opens a transaction
// that joins the caller's, so a failure part-way fails the caller's whole action): a missing party or
// account throws db::Error with a text for the operator and leaves every table as it was. Running sums are exact decimal sums, so balances do not drift (0.1 + 0.2 is 0.3).

// The cash account every trade document books to.
inline const QString kCashAccount = QStringLiteral("现金");

// `客户对象`: 1 supplier documents, 2 customer documents.
enum class PartyKind { Supplier = 1, Customer = 2 };

// Adds a signed quantity to the stock row of (product, warehouse); a missing row is inserted with
// 期初库存 0, 数量 = the quantity and 单价 = `price`. The product's total is the caller's.
void PostStockChange(db::Connection& c, const QString& productCode, const QString& warehouse, double quantity,
                     double price);

// Adds a signed amount to a supplier's 我方应付金额 or a customer's 我方应收金额. Nothing happens for 0.
// Throws db::Error when the party does not exist.
void AdjustPartyBalance(db::Connection& c, PartyKind kind, const QString& party, double amount);

// Throws db::Error unless the supplier or customer exists.
void RequireParty(db::Connection& c, PartyKind kind, const QString& party);

struct CashMovement {
    QString date;      // "yyyy-mm-dd"
    QString number;    // the document's number
    QString account = kCashAccount;
    QString kind;      // 单据类型: "采购进货", "采购退货", "商品销售", "顾客退货", "付款单付款", "收款单收款" ...
    double amount = 0; // money in positive, money out negative
    QString handler;
    QString party;
    QString remark;
};

// Inserts the movement into 现金银行明细 and adds its amount to the account's 累计余额. Nothing happens
// for an amount of 0. Throws db::Error when the account does not exist.
void PostCashMovement(db::Connection& c, const CashMovement& m);
