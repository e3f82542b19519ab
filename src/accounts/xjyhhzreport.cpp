/*
 * Prints the accounts with their balances and a closing total. PrintAccountSummary previews the
 * document that RenderAccountSummary makes by fetching the form, running Prepare on it and then
 * rendering its report. The constructor sets the fixed layout; Prepare supplies the rows and must
 * come before render.
 */
#include "accounts/xjyhhzreport.h"

#include "app/vornpreview.h"
#include "db/dataset.h"
#include "ui/forms.h"

namespace {

using report::Closing;

std::vector<report::ListColumn> columns() {
    return {{"科目名称", "科目名称", 60, Closing::None},
            {"累计余额", "累计余额", 40, Closing::Sum},
            {"附加说明", "附加说明", 90, Closing::None}};
}

}  // namespace

TxjyhhzreportForm::TxjyhhzreportForm(QWidget* parent) : QWidget(parent), List(columns()), QuickRep1(List.report()) {
    setWindowTitle(QStringLiteral("现金银行统计表"));
    QuickRep1.summary()
        .addLabel(QStringLiteral("QRLabel4"), {0, 0, 60, 6}, QStringLiteral("余额合计："))
        .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TxjyhhzreportForm::Prepare(const db::Dataset& accounts) {
    List.prepare(QStringLiteral("现金银行统计表"), QString(), accounts);
    // The print time stands at the left here, alone.
    auto& time = QuickRep1.label(QStringLiteral("QRLabel3"));
    // List.prepare has to come first, since the time is taken from QRLabel3 after it, and the copy
    // is made before that label is emptied.
    QuickRep1.label(QStringLiteral("QRLabel2")).setText(time.text().trimmed());
    time.setText(QString());
}

std::shared_ptr<const report::Document> RenderAccountSummary(const db::Dataset& accounts) {
    auto& form = forms::get<TxjyhhzreportForm>();
    form.Prepare(accounts);
    return form.QuickRep1.render();
}

TVornPreview* PrintAccountSummary(const db::Dataset& accounts) {
    return ShowReportPreview(RenderAccountSummary(accounts));
}
