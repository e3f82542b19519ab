/*
 * Builds two list reports, one of the pending orders and one of a single order's lines, and opens
 * them in the preview. Each form holds a ListReport whose columns are fixed at construction; a
 * Render call fetches the form, hands it title and rows through prepare and returns the rendered
 * document, which the matching Print call passes to ShowReportPreview. The caption row of the
 * second report finds its value labels by the names in kCaptionRow.
 */
#include "production/scjghzreport.h"

#include "app/vornpreview.h"
#include "db/dataset.h"
#include "ui/forms.h"

namespace {

using report::Closing;

// 190 mm between the margins, in the proportions 80 … 150 of 710.
double mm(double relative) { return 190.0 * relative / 710.0; }

// Seven columns of 80 and one of 150 make 710, the divisor in mm, so the table fills the width: 80
// gives about 21.4 mm, 150 about 40.1 mm. Widening one column means narrowing another.
std::vector<report::ListColumn> pendingColumns() {
    return {{"开单日期", "开单日期", mm(80), Closing::Count}, {"单据号", "单据号", mm(80), Closing::Count},
            {"仓库名称", "仓库名称", mm(80), Closing::Dashes}, {"总数量", "总数量", mm(80), Closing::Sum},
            {"总成本", "总成本", mm(80), Closing::Sum},         {"经办人", "经办人", mm(80), Closing::Dashes},
            {"操作员", "操作员", mm(80), Closing::Dashes},       {"备注", "备注", mm(150), Closing::Dashes}};
}

// Adds up to 710 as well (80+120+100+80+80+80+80+90). 单价 closes with dashes because a sum of unit
// prices is no useful figure.
std::vector<report::ListColumn> lineColumns() {
    return {{"商品编号", "商品编号", mm(80), Closing::Count}, {"商品名称", "商品名称", mm(120), Closing::Count},
            {"规格型号", "规格型号", mm(100), Closing::Dashes}, {"颜色", "颜色", mm(80), Closing::Dashes},
            {"单位", "单位", mm(80), Closing::Dashes},           {"单价", "单价", mm(80), Closing::Dashes},
            {"数量", "数量", mm(80), Closing::Sum},               {"总成本", "总成本", mm(90), Closing::Sum}};
}

}  // namespace

TscjghzreportForm::TscjghzreportForm(QWidget* parent) : QWidget(parent), List(pendingColumns()) {
    setWindowTitle(QStringLiteral("待审核生产单"));
}

std::shared_ptr<const report::Document> RenderPendingProductionList(const db::Dataset& pending) {
    auto& list = forms::get<TscjghzreportForm>().List;
    list.prepare(QStringLiteral("待审核生产单"), {}, pending);
    return list.report().render();
}

TVornPreview* PrintPendingProductionList(const db::Dataset& pending) {
    return ShowReportPreview(RenderPendingProductionList(pending));
}

namespace {

// The order's four values across the caption row, each after its caption, as the production order prints them.
const std::pair<const char*, const char*> kCaptionRow[] = {
    {"单据号：", "QRLabel6"}, {"经办人：", "QRLabel7"}, {"收货仓库：", "QRLabel8"}, {"开单日期：", "QRLabel9"}};
constexpr double kCaptionMm = 17;

}  // namespace

TscjgmxreportForm::TscjgmxreportForm(QWidget* parent) : QWidget(parent), List(lineColumns()) {
    setWindowTitle(QStringLiteral("生产加工明细清单"));
    report::Report& r = List.report();
    // Four equal blocks: with 190 mm of content each is 47.5 mm, 17 for the caption and 30.5 for
    // the value.
    const double q = r.paper().contentWidthMm() / 4;
    for (int i = 0; i < 4; ++i) {
        r.title().addLabel({}, {q * i, 13, kCaptionMm, 5}, QString::fromUtf8(kCaptionRow[i].first));
        r.title().addLabel(QString::fromUtf8(kCaptionRow[i].second), {q * i + kCaptionMm, 13, q - kCaptionMm, 5});
    }
}

std::shared_ptr<const report::Document> RenderPendingOrderLines(const PendingOrderCaption& h, const db::Dataset& lines) {
    auto& list = forms::get<TscjgmxreportForm>().List;
    list.prepare(QStringLiteral("生产加工清单"), {}, lines);
    report::Report& r = list.report();
    r.label(QStringLiteral("QRLabel3")).setText({});   // the order's lines carry no print time
    // Paired with kCaptionRow by index, so both must keep the order number, handler, warehouse,
    // date.
    const QString values[4] = {h.number, h.handler, h.warehouse, h.date};
    for (int i = 0; i < 4; ++i) r.label(QString::fromUtf8(kCaptionRow[i].second)).setText(values[i]);
    return r.render();
}

TVornPreview* PrintPendingOrderLines(const PendingOrderCaption& h, const db::Dataset& lines) {
    return ShowReportPreview(RenderPendingOrderLines(h, lines));
}
