/*
 * Builds and prints the quotation list of one side, customers or suppliers. Each side has its own
 * form holding a ListReport, whose columns are fixed when the form is made. RenderQuotationList
 * picks the side's report, prepares it with title, period and the side's list, then renders it;
 * PrintQuotationList puts the result in a preview.
 */
#include "relations/bjreport.h"

#include "app/vornpreview.h"
#include "db/dataset.h"
#include "ui/forms.h"

namespace {

using report::Closing;

// 190 mm between the margins of a portrait sheet.
std::vector<report::ListColumn> columns(const QuotationSide& side) {
    // The widths add up to the full line: 36 + 24 + 40 + 14 + 28 + 18 + 30 = 190, so widening one
    // column means narrowing another.
    return {{side.partyColumn, side.partyColumn, 36, Closing::Count}, {"商品编号", "商品编号", 24, Closing::Count},
            {"商品名称", "商品名称", 40},                              {"单位", "单位", 14},
            {"规格型号", "规格型号", 28},                              {"颜色", "颜色", 18},
            {"报价", side.priceColumn, 30}};
}

// Sides are told apart by address, so callers must pass the object QuotationSide::Customer()
// returns; a copy of it would get the supplier report.
report::ListReport& listOf(const QuotationSide& side) {
    if (&side == &QuotationSide::Customer()) return forms::get<TwfbjreportForm>().List;
    return forms::get<TghsbjreportForm>().List;
}

}  // namespace

TwfbjreportForm::TwfbjreportForm(QWidget* parent) : QWidget(parent), List(columns(QuotationSide::Customer())) {
    setWindowTitle(QStringLiteral("报价单"));
}

TghsbjreportForm::TghsbjreportForm(QWidget* parent) : QWidget(parent), List(columns(QuotationSide::Supplier())) {
    setWindowTitle(QStringLiteral("报价单"));
}

QString QuotationListTitle(const QuotationSide& side, const QString& name) {
    const QString n = name.trimmed();
    return n.isEmpty() ? side.allParties : QStringLiteral("（") + n + QStringLiteral("）报价表");
}

std::shared_ptr<const report::Document> RenderQuotationList(const QuotationSide& side, const QString& name,
                                                            const QString& from, const QString& to) {
    report::ListReport& list = listOf(side);
    // The report belongs to the form and is used again for each printout, so it has to be prepared
    // before every render.
    list.prepare(QuotationListTitle(side, name), QStringLiteral("统计日期：") + from + QStringLiteral(" 至 ") + to,
                 side.list());
    return list.report().render();
}

TVornPreview* PrintQuotationList(const QuotationSide& side, const QString& name, const QString& from, const QString& to) {
    return ShowReportPreview(RenderQuotationList(side, name, from, to));
}
