/*
 * Turns the rows of a product ranking into a printable list and shows it in the preview. The
 * constructor fixes the columns and static labels; RenderProductRanking fetches the form, has
 * Prepare fill in rows, period and warehouse, and renders the document that PrintProductRanking
 * passes on.
 */
#include "statistics/xsspphreport.h"

#include "app/vornpreview.h"
#include "db/dataset.h"
#include "ui/forms.h"

namespace {

using report::Closing;

const QString kHeading = QStringLiteral("商品销售排行统计");
const QString kWarehouseLabel = QStringLiteral("QRLabel4");

// 190 mm between the margins of an A4 portrait sheet.
std::vector<report::ListColumn> columns() {
    // The widths use up the sheet exactly: 28 + 42 + 28 + 32 + 30 + 30 = 190, so widening one
    // column means narrowing another.
    return {{"商品编号", "商品编号", 28, Closing::Count}, {"商品名称", "商品名称", 42, Closing::None},
            {"销售数量", "销售数量", 28, Closing::Sum},   {"总销售额", "总销售额", 32, Closing::Sum},
            {"利润", "销售利润", 30, Closing::Sum},       {"当前库存量", "当前库存量", 30, Closing::Sum}};
}

}  // namespace

// QuickRep1 is a reference into List, so List has to stay declared before it in the class.
TxsspphreportForm::TxsspphreportForm(QWidget* parent) : QWidget(parent), List(columns()), QuickRep1(List.report()) {
    setWindowTitle(QStringLiteral("销售商品排行"));
    QuickRep1.setTitle(kHeading);
    const double w = QuickRep1.paper().contentWidthMm();
    QuickRep1.title().addLabel(kWarehouseLabel, {w / 4, 13, w / 2, 5}).setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // Offset 28 and width 42 place the dashes under 商品名称, the column without a closing figure.
    QuickRep1.summary().addCell(QStringLiteral("QRLabel5"), {28, 0, 42, 6}, QStringLiteral("----------------"));
}

void TxsspphreportForm::Prepare(const db::Dataset& rows, const QString& from, const QString& to,
                                const QString& warehouse) {
    List.prepare(kHeading, QStringLiteral("查询日期：") + from + QStringLiteral("至") + to, rows);
    QuickRep1.label(kWarehouseLabel).setText(QStringLiteral("仓库名称：") + warehouse.trimmed());
}

std::shared_ptr<const report::Document> RenderProductRanking(const db::Dataset& rows, const QString& from,
                                                             const QString& to, const QString& warehouse) {
    auto& form = forms::get<TxsspphreportForm>();
    form.Prepare(rows, from, to, warehouse);
    return form.QuickRep1.render();
}

TVornPreview* PrintProductRanking(const db::Dataset& rows, const QString& from, const QString& to,
                                  const QString& warehouse) {
    return ShowReportPreview(RenderProductRanking(rows, from, to, warehouse));
}
