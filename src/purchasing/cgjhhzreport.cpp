/*
 * Prints the purchase totals by product through a report::ListReport. The constructor fixes
 * columns and titles once. Each print then takes the window from forms::get, prepares it with the
 * caller's rows, renders a document and hands that to the preview.
 */
#include "purchasing/cgjhhzreport.h"

#include "app/vornpreview.h"
#include "db/dataset.h"
#include "ui/forms.h"

namespace {

using report::Closing;

// 190 mm between the margins; the count spans the code and name columns.
std::vector<report::ListColumn> columns() {
    // The widths use up the 190 mm exactly (24 + 40 + 26 + 14 + 12 + 22 + 26 + 26), so widening
    // one column means narrowing another.
    return {
        {"商品编号", "商品编号", 24, Closing::Count}, {"商品名称", "商品名称", 40, Closing::Count},
        {"规格型号", "规格型号", 26, Closing::Dashes}, {"颜色", "颜色", 14, Closing::Dashes},
        {"单位", "单位", 12, Closing::Dashes},         {"数量", "数量", 22, Closing::Sum},
        {"总金额", "总金额", 26, Closing::Sum},        {"库存数量", "库存数量", 26, Closing::Sum},
    };
}

}  // namespace

// QuickRep1 is a reference into List, so List must stay declared before it in the class.
TcgjhhzreportForm::TcgjhhzreportForm(QWidget* parent)
    : QWidget(parent),
      List(columns(), report::Orientation::Portrait, QStringLiteral("QRLabel12")),
      QuickRep1(List.report()) {
    setWindowTitle(QStringLiteral("采购进货汇总表"));
    QuickRep1.setTitle(QStringLiteral("商品采购进货汇总表"));
    QuickRep1.label(QStringLiteral("QRLabel1")).setText(QStringLiteral("商品采购进货汇总表"));
}

void TcgjhhzreportForm::Prepare(const QString& title, const QString& heading, const db::Dataset& rows) {
    List.prepare(title, heading, rows);
}

std::shared_ptr<const report::Document> RenderPurchaseSummaryList(const QString& title, const QString& heading,
                                                                  const db::Dataset& rows) {
    auto& form = forms::get<TcgjhhzreportForm>();
    form.Prepare(title, heading, rows);
    return form.QuickRep1.render();
}

TVornPreview* PrintPurchaseSummaryList(const QString& title, const QString& heading, const db::Dataset& rows) {
    return ShowReportPreview(RenderPurchaseSummaryList(title, heading, rows));
}
