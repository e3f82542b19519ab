#pragma once
#include <QString>

#include "db/connection.h"

// The three statements of the finance window, each a scratch table emptied and written again in one
// transaction, its lines in the order written (read back by rowid). Figures are exact decimals rounded to
// the cent, and every group and sub-line is the sum of the lines written under it.
namespace statements {

inline const QString kSupplierSide = QStringLiteral("供货商");
inline const QString kCustomerSide = QStringLiteral("客户");

// 应收应付汇总: every supplier (its payable) then every customer (its receivable), each in table order.
void RebuildPartyBalances(db::Connection& c);

// The line names of 经营情况; item lines are four blanks and the type's name.
inline const QString kIncomeGroup = QStringLiteral("[收入类]");
inline const QString kSalesLine = QStringLiteral("  销售收入");
inline const QString kOtherIncomeLine = QStringLiteral("  其它收入");
inline const QString kExpenseGroup = QStringLiteral("[支出类]");
inline const QString kCostLine = QStringLiteral("  销售成本");
inline const QString kOtherExpenseLine = QStringLiteral("  其它费用");
inline const QString kProfitGroup = QStringLiteral("[总利润]");

// 经营情况 for `from` to `to`: each line with its figure of the period (发生金额) and its running figure
// (累计金额: sales and their cost from the products' running totals, entries whatever their date). An item
// line counts the entries of its own kind; item types whose entries sum to 0 over all time have none.
void RebuildOperatingStatement(db::Connection& c, const QString& from, const QString& to);

inline const QString kAssetsGroup = QStringLiteral("[资产合计]");
inline const QString kLiabilitiesGroup = QStringLiteral("[负债合计]");
inline const QString kCashAccount = QStringLiteral("现金");

// 资产负债: stock at its current cost, fixed assets, 现金, the banks with a line each, the customers'
// debts; the debts to suppliers.
void RebuildBalanceSheet(db::Connection& c);

}  // namespace statements
