/*
 * Prints the business analysis by day or by month from one shared column layout. The two forms
 * differ in the first heading, the title and the wording of the period line. Render builds that
 * line and hands it to the base class, which prepares the list and returns the finished document;
 * Print shows the same document in the preview.
 */
#include "statistics/yyfxarreport.h"

#include "app/vornpreview.h"
#include "db/dataset.h"

namespace {

using report::Closing;

// The first column serves as heading and dataset column alike, so the text passed must be the
// column's real name. Widths are 22 + 7 × 24 = 190. 毛利率(%) gets dashes because percentages cannot
// be added: 10% and 20% do not make a margin of 30%.
std::vector<report::ListColumn> columns(const QString& first) {
    const QString total = QStringLiteral("汇总合计");
    return {{first, first, 22, Closing::None},
            {"采购数量", "采购数量", 24, Closing::Sum, total},
            {"采购金额", "采购金额", 24, Closing::Sum},
            {"销售数量", "销售数量", 24, Closing::Sum},
            {"销售金额", "销售金额", 24, Closing::Sum},
            {"销售成本", "销售成本", 24, Closing::Sum},
            {"销售利润", "销售利润", 24, Closing::Sum},
            {"毛利率(%)", "毛利率(%)", 24, Closing::Dashes}};
}

}  // namespace

// QuickRep1 is a reference into List, so List must stay declared before it in the class; members
// are built in that order.
AnalysisListReport::AnalysisListReport(const QString& firstHeading, const QString& title, QWidget* parent)
    : QWidget(parent), List(columns(firstHeading)), QuickRep1(List.report()), title_(title) {
    setWindowTitle(title);
}

// prepare must come first, as it gives the report its title, caption and rows; render then lays
// out what was prepared.
std::shared_ptr<const report::Document> AnalysisListReport::render(const QString& caption, const db::Dataset& rows) {
    List.prepare(title_, caption, rows);
    return QuickRep1.render();
}

TyyfxarreportForm::TyyfxarreportForm(QWidget* parent)
    : AnalysisListReport(QStringLiteral("日期"), QStringLiteral("营业分析（按日）"), parent) {}

// The dates go into the caption as the text given and do not filter anything, so the rows must
// already be those of this period.
std::shared_ptr<const report::Document> TyyfxarreportForm::Render(const QString& from, const QString& to,
                                                                  const db::Dataset& days) {
    return render(QStringLiteral("查询日期：") + from + QStringLiteral("至") + to, days);
}

void TyyfxarreportForm::Print(const QString& from, const QString& to, const db::Dataset& days) {
    ShowReportPreview(Render(from, to, days));
}

TyyfxayreportForm::TyyfxayreportForm(QWidget* parent)
    : AnalysisListReport(QStringLiteral("统计月份"), QStringLiteral("营业分析（按月）"), parent) {}

// Each arg call fills the lowest marker left, so the order year, month, year, month matters.
// Months are not padded: 2 prints as 2月, not 02月.
std::shared_ptr<const report::Document> TyyfxayreportForm::Render(int y1, int m1, int y2, int m2,
                                                                  const db::Dataset& months) {
    return render(QStringLiteral("查询日期：%1年%2月至%3年%4月").arg(y1).arg(m1).arg(y2).arg(m2), months);
}

void TyyfxayreportForm::Print(int y1, int m1, int y2, int m2, const db::Dataset& months) {
    ShowReportPreview(Render(y1, m1, y2, m2, months));
}
