/*
 * Turns the rows of a production query into a printable list, in one of four layouts. Each layout
 * is a column table that a form hands to its report::ListReport on construction.
 * RenderProductionQuery picks the form by kind, fills its list with title, period and rows, and
 * returns the rendered document. PrintProductionQuery passes that document on to the preview.
 */
#include "production/sccxreport.h"

#include "app/vornpreview.h"
#include "db/dataset.h"
#include "ui/forms.h"

namespace {

using report::Closing;

// 190 mm between the margins of a portrait sheet.
std::vector<report::ListColumn> productColumns() {
    // The widths use up the sheet exactly: 24+36+22+24+16+26+18+24 = 190, so widening one column
    // means narrowing another.
    return {{"产品编号", "产品编号", 24, Closing::Count},   {"产品名称", "产品名称", 36, Closing::Count},
            {"生产数量", "生产数量", 22, Closing::Sum},     {"生产总成本", "生产成本", 24, Closing::Sum},
            {"单位", "单位", 16, Closing::Dashes},           {"规格型号", "规格型号", 26, Closing::Dashes},
            {"颜色", "颜色", 18, Closing::Dashes},           {"库存数量", "库存数量", 24, Closing::Dashes}};
}

// Nine columns, again 190 in total. 生产成本 closes with dashes while 生产总成本 is summed, as adding up
// costs per unit would give a meaningless figure.
std::vector<report::ListColumn> productLineColumns() {
    return {{"开单日期", "日期", 20, Closing::Count},         {"单据号", "单据号", 26, Closing::Count},
            {"产品名称", "产品名称", 30, Closing::Dashes},     {"生产数量", "生产数量", 20, Closing::Sum},
            {"生产成本", "生产成本", 18, Closing::Dashes},     {"生产总成本", "生产总成本", 22, Closing::Sum},
            {"仓库名称", "仓库名称", 20, Closing::Dashes},     {"经办人", "经办人", 17, Closing::Dashes},
            {"操作员", "操作员", 17, Closing::Dashes}};
}

// Widths total 190 here too. 配料总数 is the one summed column and carries its own closing label.
std::vector<report::ListColumn> materialColumns() {
    return {{"配料编号", "配料编号", 26, Closing::Count},   {"配料名称", "配料名称", 40, Closing::Count},
            {"单位", "单位", 18, Closing::Dashes},           {"规格型号", "规格型号", 30, Closing::Dashes},
            {"颜色", "颜色", 20, Closing::Dashes},           {"配料总数", "配料总数", 28, Closing::Sum, "配料合计："},
            {"库存剩余数量", "库存剩余数量", 28, Closing::Dashes}};
}

std::vector<report::ListColumn> materialLineColumns() {
    return {{"开单日期", "开单日期", 20, Closing::Count},   {"单据号", "单据号", 26, Closing::Count},
            {"所属产品", "所属产品", 22, Closing::Dashes},   {"配料名称", "配料名称", 30, Closing::Dashes},
            {"配料数", "配料数", 18, Closing::Sum},           {"配料总数", "配料总数", 22, Closing::Sum},
            {"仓库名称", "仓库名称", 20, Closing::Dashes},   {"经办人", "经办人", 16, Closing::Dashes},
            {"操作员", "操作员", 16, Closing::Dashes}};
}

}  // namespace

// The window title doubles as the list's title: render() reads it back, so changing it changes the
// printout.
TsccptjreportForm::TsccptjreportForm(QWidget* parent) : QWidget(parent), List(productColumns()) {
    setWindowTitle(QStringLiteral("生产产品统计"));
}

TsccpmxreportForm::TsccpmxreportForm(QWidget* parent) : QWidget(parent), List(productLineColumns()) {
    setWindowTitle(QStringLiteral("生产产品明细"));
}

TplcptjreportForm::TplcptjreportForm(QWidget* parent) : QWidget(parent), List(materialColumns()) {
    setWindowTitle(QStringLiteral("配料产品统计"));
}

TplcpmxreportForm::TplcpmxreportForm(QWidget* parent) : QWidget(parent), List(materialLineColumns()) {
    setWindowTitle(QStringLiteral("配料产品明细"));
}

QString ProductionQueryPeriod(const QString& from, const QString& to) {
    return QStringLiteral("统计日期：") + from + QStringLiteral(" 至 ") + to;
}

namespace {

// The form is obtained by reference, so prepare() has to run before each render() to put this
// call's title, period and rows in place.
template <class Form>
std::shared_ptr<const report::Document> render(const QString& period, const db::Dataset& rows) {
    auto& form = forms::get<Form>();
    form.List.prepare(form.windowTitle(), period, rows);
    return form.List.report().render();
}

}  // namespace

std::shared_ptr<const report::Document> RenderProductionQuery(ProductionQueryList kind, const QString& period,
                                                              const db::Dataset& rows) {
    switch (kind) {
    case ProductionQueryList::Products: return render<TsccptjreportForm>(period, rows);
    case ProductionQueryList::ProductLines: return render<TsccpmxreportForm>(period, rows);
    case ProductionQueryList::Materials: return render<TplcptjreportForm>(period, rows);
    // Leaves the switch for the return below it, which gives the function a result on every path.
    case ProductionQueryList::MaterialLines: break;
    }
    return render<TplcpmxreportForm>(period, rows);
}

TVornPreview* PrintProductionQuery(ProductionQueryList kind, const QString& period, const db::Dataset& rows) {
    return ShowReportPreview(RenderProductionQuery(kind, period, rows));
}
