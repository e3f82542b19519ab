/*
 * Prints sale lines as a fixed ten-column list. columns() sets the layout and the closing figure
 * of each column, the form holds the report built from it, and Prepare() puts a heading and rows
 * into it. RenderSalesLineList() does both steps and returns the document, which
 * PrintSalesLineList() passes to the preview.
 */
#include "sales/xsdmxreport.h"

#include "app/vornpreview.h"
#include "db/dataset.h"
#include "ui/forms.h"

namespace {

using report::Closing;

const QString kTitle = QStringLiteral("商品销售明细表");

// 190 mm between the margins; the count spans the date and number columns, dashes run under the
// product's description.
std::vector<report::ListColumn> columns() {
    // The widths use up the line exactly: 19+25+30+18+10+10+16+18+22+22 = 190, so widening one
    // column means narrowing another.
    return {
        {"开单日期", "销售日期", 19, Closing::Count},
        {"销售单号", "单据号", 25, Closing::Count},
        {"商品名称", "商品名称", 30, Closing::None},
        {"规格型号", "规格型号", 18, Closing::Dashes},
        {"颜色", "颜色", 10, Closing::Dashes},
        {"单位", "单位", 10, Closing::Dashes},
        {"单价", "单价", 16, Closing::None},
        {"数量", "数量", 18, Closing::Sum},
        {"总金额", "总金额", 22, Closing::Sum},
        {"利润", "利润", 22, Closing::Sum},
    };
}

}  // namespace

// QuickRep1 refers into List, so List must stay declared before it.
TxsdmxreportForm::TxsdmxreportForm(QWidget* parent)
    : QWidget(parent), List(columns(), report::Orientation::Portrait, QStringLiteral("QRLabel13")),
      QuickRep1(List.report()) {
    setWindowTitle(QStringLiteral("销售单明细表"));
}

void TxsdmxreportForm::Prepare(const QString& heading, const db::Dataset& rows) { List.prepare(kTitle, heading, rows); }

std::shared_ptr<const report::Document> RenderSalesLineList(const QString& heading, const db::Dataset& rows) {
    auto& form = forms::get<TxsdmxreportForm>();
    form.Prepare(heading, rows);
    return form.QuickRep1.render();
}

TVornPreview* PrintSalesLineList(const QString& heading, const db::Dataset& rows) {
    return ShowReportPreview(RenderSalesLineList(heading, rows));
}
