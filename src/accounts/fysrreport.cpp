/*
 * Lays out and prints the voucher of one expense or income entry. The constructor places the cells
 * and leaves their texts blank except for one fixed caption; Fill then writes them by label name,
 * so those names tie the two together. The render function fills the shared form and returns the
 * document, which the print function hands to the preview.
 */
#include "accounts/fysrreport.h"

#include "app/userinfo.h"
#include "app/vornpreview.h"
#include "data/money.h"
#include "purchasing/capitals.h"
#include "ui/forms.h"

using namespace report;

TfysrreportForm::TfysrreportForm(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("付款单"));
    QuickRep1.setPaper(Paper::a4().setMargins(10, 12, 12, 10));
    QuickRep1.setDefaultFont(Font{QStringLiteral("宋体"), 10});
    const double w = QuickRep1.paper().contentWidthMm();   // 188 mm
    // Half is 94 mm: a 24 mm caption and a 70 mm value fill it exactly, and the right half starts
    // where the left one ends.
    const double half = w / 2;

    // The three rows are 7 high and start at 18, 25 and 32, ending at 39; the signature line takes
    // 41 to 46, which fits the height of 48.
    Band& b = QuickRep1.title().setHeight(48);
    b.addLabel(QStringLiteral("QRLabel1"), {0, 0, w, 10})
        .setFont(Font{QStringLiteral("华文中宋"), 18, true})
        .setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    b.addLabel(QStringLiteral("QRLabel2"), {0, 12, w, 5});
    // Row 1: the item and the account; row 2: the amount in capitals and in figures; row 3: the remark.
    b.addCell(QStringLiteral("QRLabel3"), {0, 18, 24, 7});
    b.addCell(QStringLiteral("QRLabel4"), {24, 18, half - 24, 7}).setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    b.addCell(QStringLiteral("QRLabel5"), {half, 18, 24, 7});
    b.addCell(QStringLiteral("QRLabel6"), {half + 24, 18, half - 24, 7}).setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // This cell has no name because its caption is the same for both kinds, so Fill does not
    // address it.
    b.addCell({}, {0, 25, 24, 7}, QStringLiteral("金额大写："));
    b.addCell(QStringLiteral("QRLabel7"), {24, 25, half - 24, 7}).setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    b.addCell(QStringLiteral("QRLabel8"), {half, 25, 24, 7});
    b.addCell(QStringLiteral("QRLabel9"), {half + 24, 25, half - 24, 7}).setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    b.addCell(QStringLiteral("QRLabel10"), {0, 32, w, 7}).setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    b.addLabel(QStringLiteral("QRLabel11"), {0, 41, half, 5});
    b.addLabel(QStringLiteral("QRLabel12"), {half, 41, half, 5});
}

// Sets all twelve labels and the report title on each call, because the shared form still holds
// the texts of the voucher before.
void TfysrreportForm::Fill(const ExpenseIncomeVoucher& v) {
    // The name is built from the number, so 7 reaches QRLabel7; renumbering a label in the
    // constructor has to be matched here.
    auto set = [this](int n, const QString& text) { QuickRep1.label(QStringLiteral("QRLabel%1").arg(n)).setText(text); };
    const QString kind = v.income ? QStringLiteral("收款单") : QStringLiteral("付款单");
    QuickRep1.setTitle(kind);
    set(1, CompanyName() + kind);
    set(2, QStringLiteral("开票日期：") + v.date);
    set(3, v.income ? QStringLiteral("收入名称：") : QStringLiteral("费用名称："));
    set(4, v.item);
    set(5, v.income ? QStringLiteral("收款帐户：") : QStringLiteral("付款帐户："));
    set(6, v.account);
    set(7, MoneyToCapitals(0, v.amount));
    set(8, v.income ? QStringLiteral("收款金额：") : QStringLiteral("付款金额："));
    set(9, FormatFixed(v.amount, 2));
    set(10, QStringLiteral("附加说明：") + v.remark.trimmed());
    set(11, QStringLiteral("经办人：") + v.handler);
    set(12, QStringLiteral("操作员：") + v.operatorName);
}

std::shared_ptr<const report::Document> RenderExpenseIncomeVoucher(const ExpenseIncomeVoucher& v) {
    auto& form = forms::get<TfysrreportForm>();
    form.Fill(v);
    return form.QuickRep1.render();
}

TVornPreview* PrintExpenseIncomeVoucher(const ExpenseIncomeVoucher& v) {
    return ShowReportPreview(RenderExpenseIncomeVoucher(v));
}
