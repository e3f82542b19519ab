#pragma once
#include <QString>
#include <functional>

#include "data/posting.h"
#include "data/tradedoc.h"
#include "db/connection.h"

class AccountsWindow;
struct AccountsSide;

// Removing an audited document from the books: what its save posted is taken back through the posting
// helpers (goods on the product total and the warehouse's stock row, the party's balance by −欠款金额,
// every cash row on its own account), then its lines, cash rows and header go. One transaction: a
// failing statement leaves every table as it was and throws db::Error. The product's 成本价, 最近进价
// and 进货日期, the number tables and any 退货 mark stay as they are. A line whose product is gone is
// skipped (no stock row is made for it), and so is a party that no longer exists. A sale a loan was turned
// into (IsLoanSale) brings its goods back but leaves the sold totals, which its save never raised. A payment
// named like an opening that an earlier version stored without posting (no cash row for its amount) goes
// without touching the balance.
// `removeHeader`, when given, deletes the header row in place of the plain statement (a list's own row).
void DeleteTradeDocumentFromBooks(db::Connection& c, const QString& number,
                                  const std::function<void()>& removeHeader = {});

// The confirmation of 删除单据 for a document of that kind on that side.
QString DeletionConfirmation(PartyKind side, TradeKind kind);

// 删除单据 on the window's current row: the confirmation of the kind, the deletion, the list and the
// lines shown again. Nothing happens on a closed or empty list; the right is the window's to check.
void DeleteAccountsDocument(AccountsWindow& w);
void DeleteSupplierDocument();
void DeleteCustomerDocument();
