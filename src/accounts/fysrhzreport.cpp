/*
 * Prints the expense and income summary of a period from one shared form, laid out once and
 * refilled for each run. Printing calls the render function, which has Prepare set the title,
 * dates and rows and then passes the finished document to the preview.
 */
#include "accounts/fysrhzreport.h"

#include "app/vornpreview.h"
#include "db/dataset.h"
#include "ui/forms.h"

namespace {

using report::Closing;

// The widths add up to 190 (56 + 34 + 30 + 70), so widening one column means narrowing another.
std::vector<report::ListColumn> columns() {
    return {{"项目名称", "项目名称", 56, Closing::Count},
            {"总金额", "总金额", 34, Closing::Sum},
            {"项目类型", "项目类型", 30, Closing::None},
            {"附加说明", "附加说明", 70, Closing::None}};
}

}  // namespace

// QuickRep1 refers to the report inside List, so List has to stay declared before it.
TfysrhzreportForm::TfysrhzreportForm(QWidget* parent) : QWidget(parent), List(columns()), QuickRep1(List.report()) {
    setWindowTitle(QStringLiteral("费用及收入统计表"));
    // The label runs from 30 to 55 and is right-aligned, ending just before 总金额 starts at 56.
    QuickRep1.summary()
        .addLabel(QStringLiteral("QRLabel5"), {30, 0, 25, 6}, QStringLiteral("金额合计："))
        .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TfysrhzreportForm::Prepare(const QString& from, const QString& to, const db::Dataset& summary) {
    List.prepare(QStringLiteral("费用及收入统计表"), QStringLiteral("统计日期：") + from + QStringLiteral(" 至 ") + to,
                 summary);
}

std::shared_ptr<const report::Document> RenderExpenseIncomeSummary(const QString& from, const QString& to,
                                                                   const db::Dataset& summary) {
    auto& form = forms::get<TfysrhzreportForm>();
    form.Prepare(from, to, summary);
    return form.QuickRep1.render();
}

TVornPreview* PrintExpenseIncomeSummary(const QString& from, const QString& to, const db::Dataset& summary) {
    return ShowReportPreview(RenderExpenseIncomeSummary(from, to, summary));
}
