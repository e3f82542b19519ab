#pragma once
#include <QString>
#include <vector>

#include "data/tradedoc.h"
#include "db/connection.h"

// A sale a loan was turned into. Its goods left stock with the loan and its save changes no sold totals
// (销售总数, 销售总额), so taking it back whole must leave them too. The sale carries no mark of its own:
// the conversion writes it together with a return row of the loan, and the pair tells it.
//
//   SaveTradeDocument(c, returnHeader, returnLines);
//   KeepLoanSaleTotals(c, returnOrigin, returnLines);   // in the same transaction

// The remark suffixes the conversion writes on its return row and on its sale.
inline const QString kLoanReturnSuffix = QStringLiteral(" 还货：借货转销售");
inline const QString kLoanSaleSuffix = QStringLiteral(" 销售：借货转销售");

// Whether the stored document is such a sale: a 商品销售 of one line whose remark ends with the sale's
// suffix, beside a [还货单明细] row ending with the return's suffix for the same customer, day, product,
// quantity, price and amount. Files written before this check read the same way.
bool IsLoanSale(db::Connection& c, const QString& number);

// After a return of `origin` was posted: when `origin` is such a sale, the sold totals the return's lines
// of its product took off are put back (stock stays returned). Anything else is left alone.
void KeepLoanSaleTotals(db::Connection& c, const QString& origin, const std::vector<TradeLine>& returnLines);
