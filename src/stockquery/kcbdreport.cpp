/*
 * Prints the current stock list as a one-warehouse report. PrintStockList calls RenderStockList,
 * which fills the form through Prepare and renders its report into a document, and then hands that
 * document to a preview window. Prepare has to run before render, because it brings in the rows
 * and the warehouse line.
 */
#include "stockquery/kcbdreport.h"

#include "app/vornpreview.h"
#include "db/dataset.h"
#include "ui/forms.h"

namespace {

using report::Closing;

// 190 mm between the margins of an A4 portrait sheet.
std::vector<report::ListColumn> columns() {
    // The widths use up the sheet: 24+34+18+18+17+17+17+22+23 = 190, so widening one column means
    // narrowing another.
    return {
        {"商品编号", "商品编号", 24, Closing::Count},   {"商品名称", "商品名称", 34, Closing::Count},
        {"库存量", "库存量", 18, Closing::Sum},         {"销售总数", "销售总数", 18, Closing::Sum},
        {"上次进价", "上次进价", 17, Closing::Dashes},  {"成本均价", "成本均价", 17, Closing::Dashes},
        {"预设售价", "预设售价", 17, Closing::Dashes},  {"售价总值", "售价总值", 22, Closing::Sum},
        {"库存总值", "库存总值", 23, Closing::Sum},
    };
}

const QString kHeading = QStringLiteral("库存变动情况");

}  // namespace

// QuickRep1 is a reference into List, so List must stay declared before it in the class; members
// are initialised in declaration order.
TkcbdreportForm::TkcbdreportForm(QWidget* parent) : QWidget(parent), List(columns()), QuickRep1(List.report()) {
    setWindowTitle(QStringLiteral("库存信息表"));
    QuickRep1.setTitle(kHeading);
}

void TkcbdreportForm::Prepare(const QString& warehouse, const db::Dataset& rows) {
    List.prepare(kHeading, QStringLiteral("仓库名称：") + warehouse.trimmed(), rows);
}

std::shared_ptr<const report::Document> RenderStockList(const QString& warehouse, const db::Dataset& rows) {
    auto& form = forms::get<TkcbdreportForm>();
    form.Prepare(warehouse, rows);
    return form.QuickRep1.render();
}

TVornPreview* PrintStockList(const QString& warehouse, const db::Dataset& rows) {
    return ShowReportPreview(RenderStockList(warehouse, rows));
}
