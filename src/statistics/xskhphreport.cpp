/*
 * Prints the customer ranking: a form obtained through forms::get holds a list report with fixed
 * columns, which is prepared with the given rows and period at each call, rendered and, for
 * printing, shown in the preview.
 */
#include "statistics/xskhphreport.h"

#include "app/vornpreview.h"
#include "db/dataset.h"
#include "ui/forms.h"

namespace {

using report::Closing;

const QString kHeading = QStringLiteral("商品销售客户排行统计");
const QString kDashes = QStringLiteral("-------------");

// 190 mm between the margins of an A4 portrait sheet.
std::vector<report::ListColumn> columns() {
    // The widths have to fill the sheet exactly: 26 + 38 + 36 + 28 + 32 + 30 = 190.
    return {{"商品编号", "商品编号", 26, Closing::Count}, {"商品名称", "商品名称", 38, Closing::None},
            {"客户名称", "客户名称", 36, Closing::None},  {"销售数量", "销售数量", 28, Closing::Sum},
            {"总销售额", "总销售额", 32, Closing::Sum},   {"利润", "销售利润", 30, Closing::Sum}};
}

}  // namespace

TxskhphreportForm::TxskhphreportForm(QWidget* parent) : QWidget(parent), List(columns()), QuickRep1(List.report()) {
    setWindowTitle(QStringLiteral("销售客户排行"));
    QuickRep1.setTitle(kHeading);
    // The dashes stand under the two columns that close with no figure. Their positions repeat the
    // widths above: the name starts at 26, the customer at 26 + 38 = 64.
    QuickRep1.summary().addCell(QStringLiteral("QRLabel5"), {26, 0, 38, 6}, kDashes);
    QuickRep1.summary().addCell(QStringLiteral("QRLabel6"), {64, 0, 36, 6}, kDashes);
}

void TxskhphreportForm::Prepare(const db::Dataset& rows, const QString& from, const QString& to) {
    List.prepare(kHeading, QStringLiteral("查询日期：") + from + QStringLiteral("至") + to, rows);
}

std::shared_ptr<const report::Document> RenderCustomerRanking(const db::Dataset& rows, const QString& from,
                                                              const QString& to) {
    auto& form = forms::get<TxskhphreportForm>();
    form.Prepare(rows, from, to);
    return form.QuickRep1.render();
}

TVornPreview* PrintCustomerRanking(const db::Dataset& rows, const QString& from, const QString& to) {
    return ShowReportPreview(RenderCustomerRanking(rows, from, to));
}
