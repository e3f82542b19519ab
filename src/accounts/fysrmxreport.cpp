/*
 * Prints the single entries behind one item of the expense and income summary. The form is shared
 * and laid out once; each run goes through Prepare, which replaces title, dates and rows, before
 * the report is rendered and shown in the preview.
 */
#include "accounts/fysrmxreport.h"

#include "app/vornpreview.h"
#include "db/dataset.h"
#include "ui/forms.h"

namespace {

using report::Closing;

// The caption comes first and the dataset field second, which is why 备注 is spaced out only in the
// former.
std::vector<report::ListColumn> columns() {
    return {{"日期", "日期", 40, Closing::Count},     {"金额", "金额", 30, Closing::Sum},
            {"经办人", "经办人", 26, Closing::None},  {"操作员", "操作员", 26, Closing::None},
            {"备    注", "备注", 68, Closing::None}};
}

}  // namespace

TfysrmxreportForm::TfysrmxreportForm(QWidget* parent) : QWidget(parent), List(columns()), QuickRep1(List.report()) {
    setWindowTitle(QStringLiteral("费用及收入明细表"));
    // Right-aligned from 18 to 40, so the text ends where the 金额 column begins.
    QuickRep1.summary()
        .addLabel(QStringLiteral("QRLabel5"), {18, 0, 22, 6}, QStringLiteral("金额合计："))
        .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TfysrmxreportForm::Prepare(const QString& from, const QString& to, const QString& item,
                                const db::Dataset& entries) {
    // The item goes into the title because no column shows it: 房租 gives 费用及收入明细表（房租）.
    List.prepare(QStringLiteral("费用及收入明细表（") + item + QStringLiteral("）"),
                 QStringLiteral("统计日期：") + from + QStringLiteral(" 至 ") + to, entries);
}

std::shared_ptr<const report::Document> RenderExpenseIncomeDetail(const QString& from, const QString& to,
                                                                  const QString& item, const db::Dataset& entries) {
    auto& form = forms::get<TfysrmxreportForm>();
    form.Prepare(from, to, item, entries);
    return form.QuickRep1.render();
}

TVornPreview* PrintExpenseIncomeDetail(const QString& from, const QString& to, const QString& item,
                                       const db::Dataset& entries) {
    return ShowReportPreview(RenderExpenseIncomeDetail(from, to, item, entries));
}
