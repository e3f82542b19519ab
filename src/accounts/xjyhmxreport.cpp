/*
 * Prints one account's movements over a period. The constructor adds two closing labels to the
 * list report; Prepare then binds the rows, writes the period into the subtitle and shares out the
 * print time and account name between two labels. RenderAccountMovements calls Prepare before
 * rendering, and PrintAccountMovements only adds the preview.
 */
#include "accounts/xjyhmxreport.h"

#include "app/vornpreview.h"
#include "db/dataset.h"
#include "ui/forms.h"

namespace {

using report::Closing;

std::vector<report::ListColumn> columns() {
    return {{"日期", "日期", 22, Closing::Count},          {"单据号", "单据号", 28, Closing::Count},
            {"单据类型", "单据类型", 28, Closing::None},   {"金额", "金额", 22, Closing::Sum},
            {"经办人", "经办人", 18, Closing::None},       {"供货商/客户", "供货商/客户", 34, Closing::None},
            {"备    注", "备注", 38, Closing::None}};
}

}  // namespace

TxjyhmxreportForm::TxjyhmxreportForm(QWidget* parent) : QWidget(parent), List(columns()), QuickRep1(List.report()) {
    setWindowTitle(QStringLiteral("现金银行明细"));
    auto& sum = QuickRep1.summary();
    // The column widths place both labels. The first two columns take 22 + 28 = 50, so this
    // caption lies under 单据类型 and ends at 78, right before the sum of 金额. QRLabel6 starts at 78 +
    // 22 = 100 and spans the last three columns, 18 + 34 + 38 = 90.
    sum.addLabel(QStringLiteral("QRLabel5"), {50, 0, 28, 6}, QStringLiteral("金额合计："))
        .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sum.addLabel(QStringLiteral("QRLabel6"), {100, 0, 90, 6}).setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TxjyhmxreportForm::Prepare(const QString& from, const QString& to, const QString& account,
                                const db::Dataset& movements) {
    List.prepare(QStringLiteral("现金银行明细表"), QStringLiteral("统计日期：") + from + QStringLiteral(" 至 ") + to,
                 movements);
    // The account stands at the right under the title, the print time in the closing line.
    auto& time = QuickRep1.label(QStringLiteral("QRLabel3"));
    // The time is moved out before the next line overwrites the same label with the account name;
    // swapped, the closing line would show the account.
    QuickRep1.label(QStringLiteral("QRLabel6")).setText(time.text().trimmed());
    time.setText(QStringLiteral("帐户名称：") + account);
}

std::shared_ptr<const report::Document> RenderAccountMovements(const QString& from, const QString& to,
                                                               const QString& account,
                                                               const db::Dataset& movements) {
    auto& form = forms::get<TxjyhmxreportForm>();
    form.Prepare(from, to, account, movements);
    return form.QuickRep1.render();
}

TVornPreview* PrintAccountMovements(const QString& from, const QString& to, const QString& account,
                                    const db::Dataset& movements) {
    return ShowReportPreview(RenderAccountMovements(from, to, account, movements));
}
