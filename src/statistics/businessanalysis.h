#pragma once
#include <QDate>
#include <QString>
#include <vector>

#include "data/money.h"

namespace db {
class Connection;
}

// The business analysis: the overall sheet of a period, and the day and month tables 营业分析按日 and
// 营业分析按月. Every sum is read back rounded to four decimals, so that a return that cancels its sale
// sums to 0 and not to a remainder of the floating-point sum.

// ---- the overall sheet

struct OverallSheet {
    money::Decimal supplierDue, supplierPaid, customerDue, customerReceived;
    long long supplierPayments = 0, customerReceipts = 0;
    long long purchases = 0, purchaseReturns = 0;
    money::Decimal purchaseQuantity, purchaseAmount, purchaseReturnQuantity, purchaseReturnAmount;   // P A R B
    long long sales = 0, saleReturns = 0;
    money::Decimal saleQuantity, saleAmount, saleReturnQuantity, saleReturnAmount;                   // S C T D
    long long transfers = 0;
    money::Decimal transferQuantity;   // rounded to a whole number, halves to even
    long long losses = 0, overflows = 0;
    money::Decimal lossQuantity, lossAmount, overflowQuantity, overflowAmount;
    money::Decimal stockQuantity, stockValue;
};

// Every figure of the period `start`..`end` ("yyyy-mm-dd", both days included), one aggregate query each,
// in the order the sheet asks them; the stock is the current stock whatever the period.
OverallSheet ReadOverallSheet(db::Connection& c, const QString& start, const QString& end);

// One figure as the sheet and its printout show it.
struct SheetFigure {
    enum Kind { Count, Quantity, Amount };
    QString section;        // the heading of the section it opens, or empty
    QString caption;        // on the sheet
    QString printCaption;   // on the printout; empty: not printed
    Kind kind = Count;
    QString value;          // in the general number form, "元" after amounts
};

// The sheet's figures in their order, with their values.
std::vector<SheetFigure> SheetFigures(const OverallSheet& sheet);

// ---- by day and by month

// One row of the day or month table.
struct AnalysisRow {
    QString label;   // "yyyy-mm-dd" or "yyyy-mm"
    money::Decimal purchaseQuantity, purchaseAmount, saleQuantity, saleAmount, saleProfit;
    money::Decimal cost() const { return saleAmount - saleProfit; }
    // Round(PR × 10000 / SA) / 100, halves to even; 0 when SA is 0.
    double margin() const;
    // A row is written when PQ, PA, SQ or SA is not 0.
    bool active() const;
};

// The rows of the days `start`..`end`, last day first, only the active ones; none when end < start.
std::vector<AnalysisRow> DailyAnalysis(db::Connection& c, const QDate& start, const QDate& end);
// The rows of the months Y1-M1 .. Y2-M2, last month first, each from its first to its last day.
std::vector<AnalysisRow> MonthlyAnalysis(db::Connection& c, int startYear, int startMonth, int endYear,
                                         int endMonth);

// The first and last day of a month, "yyyy-mm-dd" (the last is the day before the next month's first).
QString MonthLabel(int year, int month);
QString MonthFirstDay(int year, int month);
QString MonthLastDay(int year, int month);

// Empties 营业分析按日 / 营业分析按月 and writes the rows, in one transaction.
void BuildDailyAnalysis(db::Connection& c, const QDate& start, const QDate& end);
void BuildMonthlyAnalysis(db::Connection& c, int startYear, int startMonth, int endYear, int endMonth);
// Empties both tables (the window's opening).
void EmptyAnalysisTables(db::Connection& c);
