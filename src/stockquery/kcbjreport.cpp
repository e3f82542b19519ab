/*
 * Prints the stock alert list. PrintAlertList renders the rows through the form's list report and
 * passes the finished document to a preview window; Prepare must come before render.
 */
#include "stockquery/kcbjreport.h"

#include "app/vornpreview.h"
#include "db/dataset.h"
#include "ui/forms.h"

namespace {

using report::Closing;

// 190 mm between the margins of an A4 portrait sheet; the count spans the whole closing line.
std::vector<report::ListColumn> columns() {
    // The first text is the printed title, the second the dataset field, so 库存下限 prints the field
    // 最低库存. The widths add up to 24+38+14+24+16+22+22+30 = 190.
    return {{"商品编号", "商品编号", 24, Closing::Count}, {"商品名称", "商品名称", 38, Closing::Count},
            {"单位", "单位", 14, Closing::Count},         {"规格型号", "规格型号", 24, Closing::Count},
            {"颜色", "颜色", 16, Closing::Count},         {"当前库存", "当前库存", 22, Closing::Count},
            {"库存下限", "最低库存", 22, Closing::Count}, {"仓库名称", "仓库名称", 30, Closing::Count}};
}

const QString kHeading = QStringLiteral("库存报警商品");

}  // namespace

TkcbjreportForm::TkcbjreportForm(QWidget* parent) : QWidget(parent), List(columns()), QuickRep1(List.report()) {
    setWindowTitle(kHeading);
    QuickRep1.setTitle(kHeading);
}

// No warehouse line is passed: the rows may come from several warehouses, and each names its own
// in the last column.
void TkcbjreportForm::Prepare(const db::Dataset& rows) { List.prepare(kHeading, QString(), rows); }

std::shared_ptr<const report::Document> RenderAlertList(const db::Dataset& rows) {
    auto& form = forms::get<TkcbjreportForm>();
    form.Prepare(rows);
    return form.QuickRep1.render();
}

TVornPreview* PrintAlertList(const db::Dataset& rows) { return ShowReportPreview(RenderAlertList(rows)); }
