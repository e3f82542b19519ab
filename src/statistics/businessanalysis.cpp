/*
 * Computes the business figures of a period from the stored documents, in two forms.
 * ReadOverallSheet() fills a sheet with one aggregate query per group of figures, and
 * SheetFigures() turns it into captioned text in display order. The day and month analyses share
 * daySums(), which merges purchases and sales by day; the month form adds those days up. The Build
 * functions replace a table's contents with the computed rows. Dates are compared as "yyyy-MM-dd"
 * text throughout, so each boundary passed in must have that form.
 */
#include "statistics/businessanalysis.h"

#include <map>

#include "db/connection.h"
#include "db/statement.h"

namespace {

using money::Decimal;

// A sum as the analysis uses it: the decimal the engine's REAL sum stands for, to four places.
Decimal sumOf(const QVariant& v) { return Decimal::fromDouble(v.toDouble()).rounded(4); }

QString generalText(const Decimal& d) { return FormatGeneral(d.toDouble()); }

// A query without a row gives an empty vector, so callers test the size before they index.
std::vector<QVariant> readOne(db::Connection& c, const QString& sql, const db::Params& params) {
    auto row = c.readRow(sql, params);
    return row ? *row : std::vector<QVariant>();
}

// No row counts as 0.
long long countOf(db::Connection& c, const QString& sql, const db::Params& params) {
    const auto row = readOne(c, sql, params);
    return row.empty() ? 0 : row[0].toLongLong();
}

// ---- the sheet's queries, in the sheet's order

const QString kPartyTotals = QStringLiteral(
    "select total([应付金额]),total([实付金额]) from [单据汇总] where [客户对象]=:dx and [状态]='已审核' "
    "and [开单日期]>=:time1 and [开单日期]<=:time2");
// Payments in any state.
const QString kPaymentCount = QStringLiteral(
    "select count(*) from [单据汇总] where [客户对象]=:dx and [实付金额]<>0 "
    "and [开单日期]>=:time1 and [开单日期]<=:time2");
// The business type is a parameter, so one text serves both purchases and sales.
const QString kAuditedCount = QStringLiteral(
    "select count(*) from [单据汇总] where [业务类型]=:lx and [状态]='已审核' "
    "and [开单日期]>=:time1 and [开单日期]<=:time2");
// Returns are always stored audited: no state condition.
const QString kReturnCount = QStringLiteral(
    "select count(*) from [单据汇总] where [业务类型]=:lx and [开单日期]>=:time1 and [开单日期]<=:time2");
// Sums the lines of the documents that match, with the date and state taken from the document.
// total() gives 0.0 over no rows where sum() would give NULL, so a quiet period reads as 0.
const QString kAuditedLines = QStringLiteral(
    "select total([单据明细].[数量]),total([单据明细].[总金额]) from [单据汇总] join [单据明细] "
    "on [单据明细].[单据号]=[单据汇总].[单据号] where [业务类型]=:lx and [状态]='已审核' "
    "and [开单日期]>=:time1 and [开单日期]<=:time2");
// The same sums without the state condition, matching kReturnCount, so that the count and the sums
// of returns cover the same documents.
const QString kReturnLines = QStringLiteral(
    "select total([单据明细].[数量]),total([单据明细].[总金额]) from [单据汇总] join [单据明细] "
    "on [单据明细].[单据号]=[单据汇总].[单据号] where [业务类型]=:lx "
    "and [开单日期]>=:time1 and [开单日期]<=:time2");
const QString kTransferCount = QStringLiteral(
    "select count(*) from [调拨单] where [调拨日期]>=:time1 and [调拨日期]<=:time2");
// The detail table has its own 调拨日期, so no join to the transfer document is needed; the loss and
// overflow lines are read the same way.
const QString kTransferQuantity = QStringLiteral(
    "select total([数量]) from [调拨单明细] where [调拨日期]>=:time1 and [调拨日期]<=:time2");
const QString kLossCount = QStringLiteral(
    "select count(*) from [报损单] where [报损日期]>=:time1 and [报损日期]<=:time2");
const QString kOverflowCount = QStringLiteral(
    "select count(*) from [报溢单] where [报溢日期]>=:time1 and [报溢日期]<=:time2");
const QString kLossLines = QStringLiteral(
    "select total([数量]),total([总金额]) from [报损单明细] where [报损日期]>=:time1 and [报损日期]<=:time2");
const QString kOverflowLines = QStringLiteral(
    "select total([数量]),total([总金额]) from [报溢单明细] where [报溢日期]>=:time1 and [报溢日期]<=:time2");
// Takes no period. The value is summed row by row as quantity times price: 10 at 2 and 5 at 4 give
// 40.
const QString kStock = QStringLiteral("select total([数量]),total([数量]*[单价]) from [商品库存]");

// ---- by day: two queries grouped on the day, over every audited purchase or sale line of the range

const QString kDailyPurchases = QStringLiteral(
    "select [开单日期],total([单据明细].[数量]),total([单据明细].[总金额]) from [单据汇总] join [单据明细] "
    "on [单据明细].[单据号]=[单据汇总].[单据号] where [开单日期]>=:time1 and [开单日期]<=:time2 "
    "and [状态]='已审核' and [业务类型] in ('采购进货','采购退货') group by [开单日期]");
// A line whose product no longer exists drops out with the join.
const QString kDailySales = QStringLiteral(
    "select [开单日期],total([单据明细].[数量]),total([单据明细].[总金额]),"
    "total([单据明细].[总金额]-[单据明细].[数量]*[商品信息].[成本价]) from [单据汇总] join [单据明细] "
    "on [单据明细].[单据号]=[单据汇总].[单据号] join [商品信息] on [商品信息].[商品编号]=[单据明细].[商品编号] "
    "where [开单日期]>=:time1 and [开单日期]<=:time2 and [状态]='已审核' "
    "and [业务类型] in ('商品销售','销售退货') group by [开单日期]");

// Year first and zero-padded, so that text order is date order. The map in daySums() and the month
// ranges looked up in it rely on this.
QString dayText(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// Each day's sums of the range, by day text.
std::map<QString, AnalysisRow> daySums(db::Connection& c, const QString& first, const QString& last) {
    // Indexing creates a zero row for a new day, so a day with purchases alone keeps zero sales,
    // and the other way round. The label stays empty here; the day is the key.
    std::map<QString, AnalysisRow> days;
    const db::Params period{{"time1", first}, {"time2", last}};
    db::Statement& purchases = c.prepare(kDailyPurchases);
    // A statement must be reset before it can take new parameters, and prepare() returns a
    // reference to one held elsewhere. The reset after the loop ends the read, so no cursor is
    // left open when the tables are written.
    purchases.reset();
    purchases.bindAll(period);
    while (purchases.step()) {
        AnalysisRow& r = days[purchases.value(0).toString()];
        r.purchaseQuantity = sumOf(purchases.value(1));
        r.purchaseAmount = sumOf(purchases.value(2));
    }
    purchases.reset();
    db::Statement& sales = c.prepare(kDailySales);
    sales.reset();
    sales.bindAll(period);
    while (sales.step()) {
        AnalysisRow& r = days[sales.value(0).toString()];
        r.saleQuantity = sumOf(sales.value(1));
        r.saleAmount = sumOf(sales.value(2));
        // Profit is the amount less the quantity at the product's present 成本价: 3 pieces sold for
        // 60 with a cost of 12 give 60 - 36 = 24. Changing the cost price therefore changes the
        // profit of past days when the analysis is built again.
        r.saleProfit = sumOf(sales.value(3));
    }
    sales.reset();
    return days;
}

// Replaces the whole table. A table name cannot be a bound parameter, so it is put into the text;
// it must come from the code. The insert names no columns, so the table needs exactly eight, in
// the order label, purchase quantity and amount, sale quantity and amount, cost, profit, margin.
void writeRows(db::Connection& c, const QString& table, const std::vector<AnalysisRow>& rows) {
    db::Transaction t(c);
    c.execute(QStringLiteral("delete from [%1]").arg(table));
    const QString insert = QStringLiteral("insert into [%1] values(:a,:b,:c,:d,:e,:f,:g,:h)").arg(table);
    for (const AnalysisRow& r : rows)
        c.execute(insert, {{"a", r.label},
                           {"b", r.purchaseQuantity.toDouble()},
                           {"c", r.purchaseAmount.toDouble()},
                           {"d", r.saleQuantity.toDouble()},
                           {"e", r.saleAmount.toDouble()},
                           {"f", r.cost().toDouble()},
                           {"g", r.saleProfit.toDouble()},
                           {"h", r.margin()}});
    // Reached after the last insert, so the new rows and the deletion of the old ones take effect
    // together.
    t.commit();
}

}  // namespace

OverallSheet ReadOverallSheet(db::Connection& c, const QString& start, const QString& end) {
    OverallSheet s;
    // Takes its list by value and adds the two dates, so a query's own parameters can be given in
    // front.
    const auto period = [&](db::Params more = {}) {
        more.push_back({"time1", start});
        more.push_back({"time2", end});
        return more;
    };
    // Without two columns to read, both targets keep their initial value.
    const auto pair = [&](const QString& sql, const db::Params& params, Decimal& a, Decimal& b) {
        const auto row = readOne(c, sql, params);
        if (row.size() < 2) return;
        a = sumOf(row[0]);
        b = sumOf(row[1]);
    };

    // 客户对象 1 selects the supplier side and 2 the customer side; the pairs of calls here differ in
    // that alone.
    pair(kPartyTotals, period({{"dx", 1}}), s.supplierDue, s.supplierPaid);
    pair(kPartyTotals, period({{"dx", 2}}), s.customerDue, s.customerReceived);
    s.supplierPayments = countOf(c, kPaymentCount, period({{"dx", 1}}));
    s.customerReceipts = countOf(c, kPaymentCount, period({{"dx", 2}}));

    s.purchases = countOf(c, kAuditedCount, period({{"lx", QStringLiteral("采购进货")}}));
    s.purchaseReturns = countOf(c, kReturnCount, period({{"lx", QStringLiteral("采购退货")}}));
    pair(kAuditedLines, period({{"lx", QStringLiteral("采购进货")}}), s.purchaseQuantity, s.purchaseAmount);
    pair(kReturnLines, period({{"lx", QStringLiteral("采购退货")}}), s.purchaseReturnQuantity, s.purchaseReturnAmount);
    // Return lines are stored with negative quantities and amounts. The sign is turned so that the
    // sheet shows a return of 3 as 3, and SheetFigures() must then subtract it.
    s.purchaseReturnQuantity = -s.purchaseReturnQuantity;
    s.purchaseReturnAmount = -s.purchaseReturnAmount;

    s.sales = countOf(c, kAuditedCount, period({{"lx", QStringLiteral("商品销售")}}));
    s.saleReturns = countOf(c, kReturnCount, period({{"lx", QStringLiteral("销售退货")}}));
    pair(kAuditedLines, period({{"lx", QStringLiteral("商品销售")}}), s.saleQuantity, s.saleAmount);
    pair(kReturnLines, period({{"lx", QStringLiteral("销售退货")}}), s.saleReturnQuantity, s.saleReturnAmount);
    // Turned for the same reason as the purchase returns above.
    s.saleReturnQuantity = -s.saleReturnQuantity;
    s.saleReturnAmount = -s.saleReturnAmount;

    s.transfers = countOf(c, kTransferCount, period());
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
    if (const auto row = readOne(c, kTransferQuantity, period()); !row.empty())
        s.transferQuantity = sumOf(row[0]).rounded(0, Decimal::Half::Even);

    s.losses = countOf(c, kLossCount, period());
    s.overflows = countOf(c, kOverflowCount, period());
    pair(kLossLines, period(), s.lossQuantity, s.lossAmount);
    pair(kOverflowLines, period(), s.overflowQuantity, s.overflowAmount);

    // The parameter list is empty because kStock has no placeholders.
    pair(kStock, {}, s.stockQuantity, s.stockValue);
    return s;
}

// Formats the sheet without touching the database. The order of the list is the order shown, and a
// row with an empty section continues the section above it.
std::vector<SheetFigure> SheetFigures(const OverallSheet& s) {
    const auto count = [](long long n) -> QString { return QString::number(n); };
    const auto amount = [](const Decimal& d) -> QString { return generalText(d) + QStringLiteral("元"); };
    // One figure serves both the outgoing and the incoming row, since a transfer takes out of one
    // place what it puts into another. The incoming row has no print caption, so the printout
    // shows the quantity once.
    const QString transfer = generalText(s.transferQuantity);
    using K = SheetFigure;
    // The 合计 rows are net. With 100 bought and 8 returned, the return is held as +8 and the total
    // is 100 - 8 = 92.
    return {
        {"采购情况", "采购单数：", "采购单数：", K::Count, count(s.purchases)},
        {"", "退货单数：", "退货单数：", K::Count, count(s.purchaseReturns)},
        {"", "采购数量：", "采购数量：", K::Quantity, generalText(s.purchaseQuantity)},
        {"", "采购金额：", "采购金额：", K::Amount, amount(s.purchaseAmount)},
        {"", "退货数量：", "退货数量：", K::Quantity, generalText(s.purchaseReturnQuantity)},
        {"", "退货金额：", "退货金额：", K::Amount, amount(s.purchaseReturnAmount)},
        {"合计", "总数量：", "总数量：", K::Quantity, generalText(s.purchaseQuantity - s.purchaseReturnQuantity)},
        {"", "总金额：", "总金额：", K::Amount, amount(s.purchaseAmount - s.purchaseReturnAmount)},
        {"销售情况", "销售单数：", "销售单数：", K::Count, count(s.sales)},
        {"", "退货单数：", "退货单数：", K::Count, count(s.saleReturns)},
        {"", "销售数量：", "销售数量：", K::Quantity, generalText(s.saleQuantity)},
        {"", "销售金额：", "销售金额：", K::Amount, amount(s.saleAmount)},
        {"", "退货数量：", "退货数量：", K::Quantity, generalText(s.saleReturnQuantity)},
        {"", "退货金额：", "退货金额：", K::Amount, amount(s.saleReturnAmount)},
        {"合计", "总数量：", "总数量：", K::Quantity, generalText(s.saleQuantity - s.saleReturnQuantity)},
        {"", "总金额：", "总金额：", K::Amount, amount(s.saleAmount - s.saleReturnAmount)},
        {"库存调拨情况", "单据总数：", "调拨单数：", K::Count, count(s.transfers)},
        {"", "调出数量：", "调拨数量：", K::Quantity, transfer},
        {"", "调入数量：", "", K::Quantity, transfer},
        {"报损报溢情况", "报损单数：", "报损单数：", K::Count, count(s.losses)},
        {"", "报溢单数：", "报溢单数：", K::Count, count(s.overflows)},
        {"", "报损数量：", "报损数量：", K::Quantity, generalText(s.lossQuantity)},
        {"", "报损金额：", "报损金额：", K::Amount, amount(s.lossAmount)},
        {"", "报溢数量：", "报溢数量：", K::Quantity, generalText(s.overflowQuantity)},
        {"", "报溢金额：", "报溢金额：", K::Amount, amount(s.overflowAmount)},
        {"库存状况", "库存总量：", "库存总数：", K::Quantity, generalText(s.stockQuantity)},
        {"", "库存总价：", "库存总价：", K::Amount, amount(s.stockValue)},
        {"付款收款情况", "向供货商付款单数：", "向供货商付款单数：", K::Count, count(s.supplierPayments)},
        {"", "向客户收款单数：", "向客户收款单数：", K::Count, count(s.customerReceipts)},
        {"", "应付供货商：", "应付供货商：", K::Amount, amount(s.supplierDue)},
        {"", "实付供货商：", "实付供货商：", K::Amount, amount(s.supplierPaid)},
        {"", "应收客户：", "应收客户：", K::Amount, amount(s.customerDue)},
        {"", "实收客户：", "实收客户：", K::Amount, amount(s.customerReceived)},
    };
}

// ---- by day and by month

double AnalysisRow::margin() const {
    // Guards the division below; days with purchases but no sales come through here.
    if (saleAmount.isZero()) return 0;
    // Works in hundredths of a percent as a whole number, then divides by 100. Profit 24 on sales
    // of 60 gives 240000 / 60 = 4000, so 40.00; profit 1 on 3 gives 3333, so 33.33.
    return (saleProfit * Decimal::fromInt(10000)).dividedToInteger(saleAmount).toDouble() / 100.0;
}

// Profit is not tested. A sale returned whole on the same day nets to 0 and the day drops out,
// which works because sumOf() has rounded away any tiny remainder.
bool AnalysisRow::active() const {
    return !purchaseQuantity.isZero() || !purchaseAmount.isZero() || !saleQuantity.isZero() || !saleAmount.isZero();
}

// March 2024 becomes "2024-03". The padding keeps labels in date order as text and makes them a
// valid start for a day's text.
QString MonthLabel(int year, int month) {
    return QStringLiteral("%1-%2").arg(year, 4, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'));
}

QString MonthFirstDay(int year, int month) { return MonthLabel(year, month) + QStringLiteral("-01"); }

// Stepping back from the next month's first day leaves month lengths and leap years to QDate:
// February 2024 gives 2024-02-29. December has to move on to January of the next year.
QString MonthLastDay(int year, int month) {
    const QDate next = month == 12 ? QDate(year + 1, 1, 1) : QDate(year, month + 1, 1);
    return dayText(next.addDays(-1));
}

std::vector<AnalysisRow> DailyAnalysis(db::Connection& c, const QDate& start, const QDate& end) {
    std::vector<AnalysisRow> rows;
    // An invalid date gives no rows, like a reversed range, and no query is run.
    if (!start.isValid() || !end.isValid() || end < start) return rows;
    auto days = daySums(c, dayText(start), dayText(end));
    // The map is in ascending order of day, so walking it backwards puts the latest day first.
    for (auto it = days.rbegin(); it != days.rend(); ++it) {
        it->second.label = it->first;
        if (it->second.active()) rows.push_back(it->second);
    }
    return rows;
}

std::vector<AnalysisRow> MonthlyAnalysis(db::Connection& c, int startYear, int startMonth, int endYear,
                                         int endMonth) {
    std::vector<AnalysisRow> rows;
    // The number of steps between the two months: 2023-11 to 2024-02 gives 12 + (2 - 11) = 3, and
    // the loop below runs four times.
    const int n = (endYear - startYear) * 12 + (endMonth - startMonth);
    if (n < 0) return rows;
    // The days of the whole range at once, rolled up into their months.
    const auto days = daySums(c, MonthFirstDay(startYear, startMonth), MonthLastDay(endYear, endMonth));
    // Starts one month past the end because the loop steps back before it uses the month. For an
    // end of 2024-02, m goes 3 to 2, then 1, then 0, which turns into 12 of 2023.
    int y = endYear, m = endMonth + 1;
    for (int k = 0; k <= n; ++k) {
        if (--m == 0) {
            --y;
            m = 12;
        }
        AnalysisRow month;
        month.label = MonthLabel(y, m);
        const QString first = MonthFirstDay(y, m), last = MonthLastDay(y, m);
        // Finds the month's first recorded day and stops after its last, so days without documents
        // cost nothing.
        for (auto it = days.lower_bound(first); it != days.end() && it->first <= last; ++it) {
            const AnalysisRow& d = it->second;
            // Quantities, amounts and profit are added up, but not margins: cost() and margin()
            // work from the month's totals, so large days weigh more than small ones.
            month.purchaseQuantity = month.purchaseQuantity + d.purchaseQuantity;
            month.purchaseAmount = month.purchaseAmount + d.purchaseAmount;
            month.saleQuantity = month.saleQuantity + d.saleQuantity;
            month.saleAmount = month.saleAmount + d.saleAmount;
            month.saleProfit = month.saleProfit + d.saleProfit;
        }
        if (month.active()) rows.push_back(month);
    }
    return rows;
}

// The rows are complete before writeRows() deletes anything. A reversed or invalid range gives no
// rows and so leaves the table empty.
void BuildDailyAnalysis(db::Connection& c, const QDate& start, const QDate& end) {
    writeRows(c, QStringLiteral("营业分析按日"), DailyAnalysis(c, start, end));
}

// As for the days, a range that ends before it starts empties the table.
void BuildMonthlyAnalysis(db::Connection& c, int startYear, int startMonth, int endYear, int endMonth) {
    writeRows(c, QStringLiteral("营业分析按月"), MonthlyAnalysis(c, startYear, startMonth, endYear, endMonth));
}

// One transaction for both, so that neither table is left filled beside an emptied one.
void EmptyAnalysisTables(db::Connection& c) {
    db::Transaction t(c);
    c.execute(QStringLiteral("delete from [营业分析按日]"));
    c.execute(QStringLiteral("delete from [营业分析按月]"));
    t.commit();
}
