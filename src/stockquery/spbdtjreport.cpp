/*
 * Prints the movement statistics as a landscape list. A fixed column table and a group table
 * configure List in the constructor, Prepare hands it the heading, the period and the rows, and
 * QuickRep1 renders what List was given. The two free functions run that path, one ending in a
 * document and the other in the preview window. Prepare has to come before render.
 */
#include "stockquery/spbdtjreport.h"

#include "app/vornpreview.h"
#include "db/dataset.h"
#include "ui/forms.h"

namespace {

using report::Closing;

// 277 mm between the margins of an A4 landscape sheet.
std::vector<report::ListColumn> columns() {
    std::vector<report::ListColumn> c = {{"商品编号", "商品编号", 22, Closing::Count},
                                         {"商品名称", "商品名称", 35, Closing::Count}};
    // Each pair is a heading and its dataset field. 退货数量, 合计数量 and 合计金额 stand twice as headings,
    // so the field is what keeps them apart.
    const std::pair<const char*, const char*> numbers[] = {
        {"库存数量", "库存数量"}, {"进货数量", "进货数量"}, {"退货数量", "退货数量"}, {"合计数量", "进货合计"},
        {"合计金额", "进货金额"}, {"生产入库", "生产入库"}, {"生产金额", "生产金额"}, {"配料出库", "配料出库"},
        {"配料金额", "配料金额"}, {"销售数量", "销售数量"}, {"退货数量", "销售退货"}, {"合计数量", "销售合计"},
        {"合计金额", "销售金额"}};
    for (const auto& [heading, field] : numbers) c.push_back({heading, field, 17, Closing::Sum});
    // Brings the sum to the sheet: 22 + 35 + 16 + 12 × 17 = 277 mm. At 17 it would be 278.
    c[2].widthMm = 16;
    return c;
}

// The spans follow the column order and add up to the 15 columns: 3 + 4 + 4 + 4.
const std::vector<report::ListGroup> kGroups = {
    {QStringLiteral("商品信息"), 3}, {QStringLiteral("商品进货统计"), 4},
    {QStringLiteral("生产加工统计"), 4}, {QStringLiteral("商品销售统计"), 4}};

const QString kHeading = QStringLiteral("商品变动情况");

}  // namespace

TspbdtjreportForm::TspbdtjreportForm(QWidget* parent)
    : QWidget(parent), List(columns(), report::Orientation::Landscape, report::ListReport::kCountLabel, kGroups), QuickRep1(List.report()) {
    setWindowTitle(QStringLiteral("商品变动统计"));
    QuickRep1.setTitle(kHeading);
}

void TspbdtjreportForm::Prepare(const QString& from, const QString& to, const db::Dataset& rows) {
    List.prepare(kHeading, QStringLiteral("查询日期：") + from + QStringLiteral(" 至 ") + to, rows);
}

std::shared_ptr<const report::Document> RenderMovementStatistics(const QString& from, const QString& to,
                                                                  const db::Dataset& rows) {
    auto& form = forms::get<TspbdtjreportForm>();
    form.Prepare(from, to, rows);
    return form.QuickRep1.render();
}

TVornPreview* PrintMovementStatistics(const QString& from, const QString& to, const db::Dataset& rows) {
    return ShowReportPreview(RenderMovementStatistics(from, to, rows));
}
