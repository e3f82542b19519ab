/*
 * Builds the three printed loan lists from fixed column tables and a dataset supplied by the
 * caller. Each form constructs its List with its own columns; RenderLoanList picks the form by
 * kind, prepares that List with title, period and rows, and renders it. PrintLoanList passes the
 * resulting document on to the preview.
 */
#include "loans/loanlists.h"

#include "app/vornpreview.h"
#include "db/dataset.h"
#include "ui/forms.h"

namespace {

using report::Closing;

const QString kLinesTitle = QStringLiteral("客户借货统计");
const QString kCustomersTitle = QStringLiteral("借货客户统计");
const QString kProductsTitle = QStringLiteral("借货商品统计");

// 277 mm between the margins of a landscape sheet.
std::vector<report::ListColumn> lineColumns() {
    // The widths add up to exactly 277, so widening one column means narrowing another. 总金额 is
    // closed with dashes; the quantity is the one column summed here.
    return {{"客户名称", "客户名称", 32, Closing::Count}, {"借出日期", "借出日期", 22, Closing::Count},
            {"单据号", "单据号", 26, Closing::Count},     {"商品编号", "商品编号", 22, Closing::Dashes},
            {"商品名称", "商品名称", 36, Closing::Dashes}, {"单价", "单价", 18, Closing::Dashes},
            {"借出数量", "借出数量", 20, Closing::Sum, "数量合计："},   {"总金额", "总金额", 22, Closing::Dashes},
            {"经办人", "经办人", 18, Closing::Dashes},     {"操作员", "操作员", 18, Closing::Dashes},
            {"备    注", "备注", 43, Closing::None}};
}

std::vector<report::ListColumn> customerColumns() {
    // These widths total 190, as do those of productColumns; keep the sum when changing one.
    return {{"客户名称", "客户名称", 50, Closing::Count},   {"联系人", "联系人", 30, Closing::Dashes},
            {"联系电话", "联系电话", 38, Closing::Dashes}, {"借货数量", "借货数量", 34, Closing::Sum},
            {"借货金额", "借货金额", 38, Closing::Sum}};
}

std::vector<report::ListColumn> productColumns() {
    return {{"商品编号", "商品编号", 28, Closing::Count}, {"商品名称", "商品名称", 50, Closing::Count},
            {"单位", "单位", 20, Closing::Dashes},         {"规格型号", "规格型号", 30, Closing::Dashes},
            {"颜色", "颜色", 26, Closing::Dashes},         {"借货数量", "借货数量", 36, Closing::Sum, "借货合计："}};
}

}  // namespace

TkhjhtjreportForm::TkhjhtjreportForm(QWidget* parent)
    : QWidget(parent), List(lineColumns(), report::Orientation::Landscape) {
    setWindowTitle(kLinesTitle);
}

// No orientation is passed, unlike the landscape line list, so the ListReport default applies.
TkhjhhzreportForm::TkhjhhzreportForm(QWidget* parent) : QWidget(parent), List(customerColumns()) {
    setWindowTitle(kCustomersTitle);
}

TjhsptjreportForm::TjhsptjreportForm(QWidget* parent) : QWidget(parent), List(productColumns()) {
    setWindowTitle(kProductsTitle);
}

QString LoanListPeriod(const QString& from, const QString& to) {
    return QStringLiteral("统计日期：") + from + QStringLiteral(" 至 ") + to;
}

std::shared_ptr<const report::Document> RenderLoanList(LoanList kind, const QString& period, const db::Dataset& rows) {
    // Starts null and is used untested after the switch, so a new LoanList value needs its own
    // case.
    report::ListReport* list = nullptr;
    QString title;
    switch (kind) {
    case LoanList::Lines: list = &forms::get<TkhjhtjreportForm>().List; title = kLinesTitle; break;
    case LoanList::Customers: list = &forms::get<TkhjhhzreportForm>().List; title = kCustomersTitle; break;
    case LoanList::Products: list = &forms::get<TjhsptjreportForm>().List; title = kProductsTitle; break;
    }
    // Must come before render, which takes no arguments and works on what was prepared here.
    list->prepare(title, period, rows);
    return list->report().render();
}

TVornPreview* PrintLoanList(LoanList kind, const QString& period, const db::Dataset& rows) {
    return ShowReportPreview(RenderLoanList(kind, period, rows));
}
