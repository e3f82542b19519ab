/*
 * Prints what each party owes and is owed, with totals. The constructor fixes the number formats
 * once; each print then fetches the form, binds the rows in Prepare and renders, and
 * PrintPartyBalances opens the preview on the result.
 */
#include "accounts/ysyfhzreport.h"

#include "app/vornpreview.h"
#include "db/dataset.h"
#include "ui/forms.h"

namespace {

using report::Closing;

std::vector<report::ListColumn> columns() {
    return {{"往来单位", "往来单位", 90, Closing::Count},
            {"我方应收金额", "我方应收金额", 50, Closing::Sum},
            {"我方应付金额", "我方应付金额", 50, Closing::Sum}};
}

}  // namespace

TysyfhzreportForm::TysyfhzreportForm(QWidget* parent) : QWidget(parent), List(columns()), QuickRep1(List.report()) {
    setWindowTitle(QStringLiteral("应收应付汇总表"));
    // The format applies to the two amount columns and their closing sums alike, so 5 prints as
    // 5.00.
    for (const char* f : {"QRDBText2", "QRDBText3", "QRExpr1", "QRExpr2"}) QuickRep1.item(QString::fromUtf8(f)).setFormat(QStringLiteral("0.00"));
}

void TysyfhzreportForm::Prepare(const db::Dataset& parties) {
    List.prepare(QStringLiteral("应收应付汇总表"), QString(), parties);
    // The print time stands at the left here, alone.
    auto& time = QuickRep1.label(QStringLiteral("QRLabel3"));
    // Read after List.prepare and before QRLabel3 is cleared, or the time would be lost.
    QuickRep1.label(QStringLiteral("QRLabel2")).setText(time.text().trimmed());
    time.setText(QString());
}

std::shared_ptr<const report::Document> RenderPartyBalances(const db::Dataset& parties) {
    auto& form = forms::get<TysyfhzreportForm>();
    form.Prepare(parties);
    return form.QuickRep1.render();
}

TVornPreview* PrintPartyBalances(const db::Dataset& parties) { return ShowReportPreview(RenderPartyBalances(parties)); }
