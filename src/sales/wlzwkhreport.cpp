/*
 * Prints lists of customer documents through a shared ListReport. The constructor fixes ten
 * columns and the title label; a print then calls Prepare, which replaces the titles, the first
 * four source columns and the rows, before rendering. Callers can thus list datasets whose date,
 * customer, number and kind columns are named differently.
 */
#include "sales/wlzwkhreport.h"

#include "app/vornpreview.h"
#include "db/dataset.h"
#include "ui/forms.h"

namespace {

using report::Closing;

// 190 mm between the margins of an A4 portrait sheet; the count spans the two columns that close with
// nothing of their own.
std::vector<report::ListColumn> columns() {
    // The widths add up to 190 mm: 90 for the first four columns, 4 × 18 for the amounts and 2 ×
    // 14 for the names.
    return {
        {"日期", "开单日期", 22, Closing::Count},      {"客户名称", "客户名称", 28, Closing::Count},
        {"单号", "单据号", 26, Closing::Dashes},       {"类型", "销售类型", 14, Closing::Dashes},
        {"应收金额", "应收金额", 18, Closing::Sum},    {"实收金额", "实收金额", 18, Closing::Sum},
        {"欠款金额", "欠款金额", 18, Closing::Sum},    {"优惠金额", "优惠金额", 18, Closing::Sum},
        {"经办人", "经办人", 14, Closing::Dashes},     {"操作员", "操作员", 14, Closing::Dashes},
    };
}

}  // namespace

// QuickRep1 is a reference into List, so List must stay declared before it in the class; members
// are initialised in declaration order.
TwlzwkhreportForm::TwlzwkhreportForm(QWidget* parent) : QWidget(parent), List(columns()), QuickRep1(List.report()) {
    setWindowTitle(QStringLiteral("客户帐务"));
    QuickRep1.setTitle(QStringLiteral("客户帐务"));
    QuickRep1.label(QStringLiteral("QRLabel1")).setText(QStringLiteral("客户帐务"));
}

void TwlzwkhreportForm::Prepare(const QString& title, const QString& heading,
                                const std::array<QString, 4>& firstColumns, const db::Dataset& rows) {
    // The four names apply by position, so their order must be date, customer, number, kind.
    List.prepare(title, heading, rows, {firstColumns.begin(), firstColumns.end()});
}

std::shared_ptr<const report::Document> RenderCustomerDocumentList(const QString& title, const QString& heading,
                                                                   const std::array<QString, 4>& firstColumns,
                                                                   const db::Dataset& rows) {
    auto& form = forms::get<TwlzwkhreportForm>();
    form.Prepare(title, heading, firstColumns, rows);
    return form.QuickRep1.render();
}

TVornPreview* PrintCustomerDocumentList(const QString& title, const QString& heading,
                                        const std::array<QString, 4>& firstColumns, const db::Dataset& rows) {
    return ShowReportPreview(RenderCustomerDocumentList(title, heading, firstColumns, rows));
}
