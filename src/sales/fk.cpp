/*
 * Asks for the amount tendered against an amount due and shows the change. AskPayment fills the
 * dialog, runs it modally and then reads PaymentConfirmed, which only BitBtn1Click sets to 1, once
 * its checks have passed. While the operator types, CurrencyEdit2Change keeps the change up to
 * date.
 */
#include "sales/fk.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dialogtexts.h"
#include "data/money.h"
#include "ui/currencyedit.h"
#include "ui/exitguard.h"
#include "ui/forms.h"
#include "ui/layouthelpers.h"
#include "ui/numbercheck.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"

namespace {

ui::CurrencyEdit* figure(QWidget* parent, const char* name, const char* colour, bool readOnly) {
    auto* e = ui::named(new ui::CurrencyEdit(parent, 2), name);
    QFont f = e->font();
    f.setPointSize(20);
    f.setBold(true);
    e->setFont(f);
    e->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(colour)));
    e->setMinimumWidth(220);
    // The computed figures look like plain text and are skipped by Tab, so the tendered amount is
    // the only figure that takes focus.
    if (readOnly) {
        e->setReadOnly(true);
        e->setBorderless(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    return e;
}

}  // namespace

TfkForm::TfkForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fkForm"));
    setWindowTitle(QStringLiteral("付款"));
    CurrencyEdit1 = figure(this, "CurrencyEdit1", "red", true);
    CurrencyEdit2 = figure(this, "CurrencyEdit2", "red", false);
    CurrencyEdit3 = figure(this, "CurrencyEdit3", "blue", true);
    BitBtn1 = ui::namedButton(QStringLiteral("确定"), QStringLiteral("BitBtn1"), this);
    BitBtn2 = ui::namedButton(QStringLiteral("取消"), QStringLiteral("BitBtn2"), this, ui::kNoAutoDefault);
    BitBtn1->setDefault(true);

    auto* grid = new QGridLayout;
    QFont big = font();
    big.setPointSize(14);
    for (auto [caption, field] : {std::pair{"应付金额：", CurrencyEdit1}, std::pair{"付款金额：", CurrencyEdit2},
                                  std::pair{"找零金额：", CurrencyEdit3}})
        ui::addFieldRow(grid, QString::fromUtf8(caption), field)->setFont(big);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(ui::okCancelRow(BitBtn1, BitBtn2));
    setTabOrder(CurrencyEdit2, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);

    ui::on(CurrencyEdit2, &ui::CurrencyEdit::valueChanged, this, [this](double) { CurrencyEdit2Change(); });
    ui::on(BitBtn1, &QPushButton::clicked, this, &TfkForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &TfkForm::BitBtn2Click);
    // Both ways out end in reject() without setting PaymentConfirmed, so leaving through the guard
    // never counts as a payment.
    ui::ExitGuard::install(this, [this] { reject(); }, [this] { BitBtn2Click(); });
    dialogs::fixDialogFrame(*this);
}

void TfkForm::CurrencyEdit2Change() {
    double tendered = 0;
    // Text that cannot be read as a number leaves the last change standing; BitBtn1Click refuses
    // such text later.
    if (!CurrencyEdit2->read(&tendered)) return;
    CurrencyEdit3->setValue(MoneySub(tendered, CurrencyEdit1->value()));
}

void TfkForm::BitBtn1Click() {
    double tendered = 0;
    if (!CurrencyEdit2->read(&tendered)) {
        ui::refuse(CurrencyEdit2, QStringLiteral("付款金额“%1”不正确！").arg(CurrencyEdit2->text()));
        return;
    }
    // printed on the receipt with its change, which past the bound would be rounded
    if (!ui::checkNumber(CurrencyEdit2, QStringLiteral("付款金额"), tendered)) return;
    // Due 86.50 and tendered 100 leave 13.50 and pass; 80 leaves -6.50 and is refused. The exact
    // amount leaves 0 and is accepted.
    if (MoneySub(tendered, CurrencyEdit1->value()) < 0) {
        ui::refuse(CurrencyEdit2, QStringLiteral("付款金额不能小于应付金额！"));
        CurrencyEdit2->selectAll();
        return;
    }
    PaymentConfirmed = 1;
    accept();
}

void TfkForm::BitBtn2Click() {
    PaymentConfirmed = 0;
    reject();
}

bool AskPayment(double due) {
    auto& d = forms::get<TfkForm>();
    // Cleared before showing, so a confirmation from an earlier call cannot be taken for this one.
    d.PaymentConfirmed = 0;
    // The due amount goes in before the tendered one, because CurrencyEdit2Change subtracts it
    // whenever the tendered value changes.
    d.CurrencyEdit1->setValue(due);
    d.CurrencyEdit2->setValue(due);
    d.CurrencyEdit3->setValue(0);
    d.CurrencyEdit2->setFocus();
    // With the whole amount selected, typing replaces it, while Enter at once accepts the exact
    // sum.
    d.CurrencyEdit2->selectAll();
    ui::showModal(&d);
    return d.PaymentConfirmed == 1;
}
