#pragma once
#include <QDate>
#include <QString>
#include <vector>

#include "data/tradedoc.h"
#include "sales/salesave.h"

// The retail counter's stores: a held sale (a sale-kind document with no customer and no state, posting
// nothing), the list of held sales for resuming, and the checkout, each one transaction.
//
//   QString held = HoldRetailSale(c, resumedNumber, remark, lines, QDate::currentDate());
//   ListHeldSales(c);                                   // [临时挂帐单] rebuilt
//   QString n = CheckOutRetailSale(c, entry, resumedNumber, lines);

// The exact sum of the lines' 总金额: what the window shows, stores, books and prints.
double RetailTotal(const std::vector<WorkingLine>& lines);

// The refusal of a checkout whose resumed held sale is no longer held.
QString HeldSaleGoneText(const QString& number);

// Whether `number` is a held sale (a 商品销售 header whose 客户名称 and 状态 are empty).
bool IsHeldSale(db::Connection& c, const QString& number);
// Deletes the held sale's lines and header; a number that is not a held sale is left alone (false).
bool DeleteHeldSale(db::Connection& c, const QString& number);

// One transaction: the resumed held sale `resumedNumber` (when given) removed, then the lines stored as a
// held sale under a new "XS" number of `day`, registered in [销售单号]. Returns the new number. On any
// failure nothing changes (the old held sale stays) and db::Error reaches the caller.
QString HoldRetailSale(db::Connection& c, const QString& resumedNumber, const QString& remark,
                       const std::vector<WorkingLine>& lines, const QDate& day);

// One transaction: the resumed held sale `resumedNumber` (when given) removed and its number reused, not
// registered again; otherwise a fresh "XS" number of e.date. Then the lines, the audited header and its
// posting (stock, product totals, cash). Returns the number; on failure nothing changes. A resumed sale
// that is no longer held (checked out or deleted elsewhere) is refused with HeldSaleGoneText().
QString CheckOutRetailSale(db::Connection& c, SaleEntry e, const QString& resumedNumber,
                           const std::vector<WorkingLine>& lines);

// [临时挂帐单] rebuilt: one row per held sale in table order, its line names in 商品编号 order each followed
// by one blank, and its remark. Returns the number of rows.
int ListHeldSales(db::Connection& c);

// The held sale's lines in 商品编号 order (a code on two lines keeps their stored order).
std::vector<TradeLine> HeldSaleLines(db::Connection& c, const QString& number);
