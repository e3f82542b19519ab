#pragma once
#include <QString>

#include "data/posting.h"
#include "db/connection.h"

class AccountsWindow;

// The account summary of a period (供货商帐务 / 客户帐务): one row per party in table order, zeros
// included, from one grouped query over all parties. Goods in (P, the receipts' or sales' 应付金额), goods
// back (R, minus the returns' 应付金额), P − R, what was due (D, Σ 应付金额 of every audited document of the
// side) and paid (A, Σ 实付金额), D − A; discounts are not taken off. `party` empty or "全部…" keeps every
// party, otherwise only the one of exactly that name. The table is emptied and rewritten in one
// transaction; a failure throws db::Error and leaves it as it was.
void RebuildAccountSummary(db::Connection& c, PartyKind side, const QString& from, const QString& to,
                           const QString& party);

// The tab's 查询 (BuildSupplierAccountSummary / BuildCustomerAccountSummary): rebuilt from the tab's period
// and party field, then shown.
void BuildAccountSummary(AccountsWindow& w);
void BuildSupplierAccountSummary();
void BuildCustomerAccountSummary();
// Empties the side's table and shows it empty (the window's preparation).
void ClearAccountSummary(AccountsWindow& w);
