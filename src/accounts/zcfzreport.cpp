/*
 * Prints the balance sheet lines for one day in a two-column list. RenderBalanceSheet binds the
 * day and lines through Prepare before rendering, and PrintBalanceSheet previews the result.
 */
#include "accounts/zcfzreport.h"

#include "app/vornpreview.h"
#include "db/dataset.h"
#include "ui/forms.h"

namespace {

std::vector<report::ListColumn> columns() { return {{"科目名称", "科目名称", 110}, {"期末金额", "期末金额", 80}}; }

}  // namespace

// QuickRep1 refers to the report inside List, so List must stay declared before it in the class;
// members are initialised in that order.
TzcfzreportForm::TzcfzreportForm(QWidget* parent) : QWidget(parent), List(columns()), QuickRep1(List.report()) {
    setWindowTitle(QStringLiteral("资产负债表"));
    QuickRep1.summary().setHeight(0);   // no closing line
    QuickRep1.item(QStringLiteral("QRDBText2"))
        .setFormat(QStringLiteral("0.00"))
        .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TzcfzreportForm::Prepare(const QString& day, const db::Dataset& lines) {
    List.prepare(QStringLiteral("资产负债表"), QStringLiteral("资产负债日：") + day, lines);
}

std::shared_ptr<const report::Document> RenderBalanceSheet(const QString& day, const db::Dataset& lines) {
    auto& form = forms::get<TzcfzreportForm>();
    form.Prepare(day, lines);
    return form.QuickRep1.render();
}

TVornPreview* PrintBalanceSheet(const QString& day, const db::Dataset& lines) {
    return ShowReportPreview(RenderBalanceSheet(day, lines));
}
