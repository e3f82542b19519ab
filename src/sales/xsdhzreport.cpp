/*
 * Prints the sales summary per product through a shared ListReport. The constructor fixes the
 * eight columns, and a print passes only a heading and the rows to Prepare before rendering.
 */
#include "sales/xsdhzreport.h"

#include "app/vornpreview.h"
#include "db/dataset.h"
#include "ui/forms.h"

namespace {

using report::Closing;

const QString kTitle = QStringLiteral("商品销售汇总表");

// 186 mm between the 12 mm sides; the count spans the code and name columns.
std::vector<report::ListColumn> columns() {
    return {
        {"商品编号", "商品编号", 24, Closing::Count},   {"商品名称", "商品名称", 36, Closing::Count},
        {"规格型号", "规格型号", 26, Closing::Dashes},   {"颜色", "颜色", 14, Closing::Dashes},
        {"单位", "单位", 12, Closing::Dashes},           {"销售数量", "销售数量", 22, Closing::Sum},
        {"销售总金额", "销售总金额", 26, Closing::Sum}, {"库存数量", "库存数量", 26, Closing::Sum},
    };
}

}  // namespace

// The last argument is the 12 mm side margin, which leaves 210 − 24 = 186 mm for the columns;
// changing it means changing their widths. QuickRep1 refers into List, so List must be declared
// first.
TxsdhzreportForm::TxsdhzreportForm(QWidget* parent)
    : QWidget(parent), List(columns(), report::Orientation::Portrait, QStringLiteral("QRLabel12"), {}, 12),
      QuickRep1(List.report()) {
    setWindowTitle(QStringLiteral("销售单汇总表"));
}

// No column names are passed, so `rows` must carry the names given in columns().
void TxsdhzreportForm::Prepare(const QString& heading, const db::Dataset& rows) { List.prepare(kTitle, heading, rows); }

std::shared_ptr<const report::Document> RenderSalesSummaryList(const QString& heading, const db::Dataset& rows) {
    auto& form = forms::get<TxsdhzreportForm>();
    form.Prepare(heading, rows);
    return form.QuickRep1.render();
}

TVornPreview* PrintSalesSummaryList(const QString& heading, const db::Dataset& rows) {
    return ShowReportPreview(RenderSalesSummaryList(heading, rows));
}
