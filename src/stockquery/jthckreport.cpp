/*
 * Prints a reference list. PrintReferenceList goes through RenderReferenceList to Prepare, which
 * picks the layout for the mode, loads the rows into it and returns the report; the rendered
 * document then goes to the preview.
 */
#include "stockquery/jthckreport.h"

#include "app/vornpreview.h"
#include "db/dataset.h"
#include "ui/forms.h"

namespace {

using report::Closing;

// 190 mm between the margins of an A4 portrait sheet.
std::vector<report::ListColumn> columns(const QString& quantity) {
    // The widths use up the whole 190 (22+36+14+22+16+32+24+24), so widening one column means
    // narrowing another. `quantity` is both heading and field; the stock column is headed 库存数量 but
    // reads 当前库存数量.
    return {{"商品编号", "商品编号", 22, Closing::Count}, {"商品名称", "商品名称", 36, Closing::Count},
            {"单位", "单位", 14, Closing::Dashes},         {"规格型号", "规格型号", 22, Closing::Dashes},
            {"颜色", "颜色", 16, Closing::Dashes},         {"供货商", "供货商", 32, Closing::Dashes},
            {quantity, quantity, 24, Closing::Sum},        {"库存数量", "当前库存数量", 24, Closing::Sum}};
}

}  // namespace

TjthckreportForm::TjthckreportForm(QWidget* parent)
    : QWidget(parent), Purchase(columns(QStringLiteral("参考进货数量"))), Return(columns(QStringLiteral("参考退货数量"))) {
    setWindowTitle(QStringLiteral("进退货参考"));
}

report::Report& TjthckreportForm::Prepare(int lineMode, const db::Dataset& rows) {
    // Every mode other than 2 falls to the purchase layout.
    report::ListReport& list = lineMode == 2 ? Return : Purchase;
    list.prepare(lineMode == 2 ? QStringLiteral("退货参考") : QStringLiteral("进货参考"), QString(), rows);
    return list.report();
}

std::shared_ptr<const report::Document> RenderReferenceList(int lineMode, const db::Dataset& rows) {
    return forms::get<TjthckreportForm>().Prepare(lineMode, rows).render();
}

TVornPreview* PrintReferenceList(int lineMode, const db::Dataset& rows) {
    return ShowReportPreview(RenderReferenceList(lineMode, rows));
}
