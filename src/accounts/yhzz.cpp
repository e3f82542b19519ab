/*
 * Moves money between two accounts. OpenFor refills the lists, resets the fields and shows the
 * dialog. A confirmed click reads the amount, requires a handler, compares the amount with the
 * source's current balance and posts the transfer dated today. Only after a successful post are
 * the finance window's accounts refreshed and the dialog accepted.
 */
#include "accounts/yhzz.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "accounts/cashbook.h"
#include "accounts/cashmove.h"
#include "accounts/cwzhgl.h"
#include "app/docwindow.h"
#include "data/korvexsDM.h"
#include "data/money.h"
#include "db/error.h"
#include "ui/currencyedit.h"
#include "ui/enterastab.h"
#include "ui/forms.h"
#include "ui/layouthelpers.h"
#include "ui/numbercheck.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"

using ui::named;

// The difference is taken in Decimal and only its sign counts. With a balance of 100.00, an amount
// of 100.00 gives sign 0 and passes, so an account can be emptied; 100.01 gives a positive sign
// and is refused.
bool ExceedsBalance(double amount, double balance) {
    return (money::Decimal::fromDouble(amount) - money::Decimal::fromDouble(balance)).sign() > 0;
}

TyhzzForm::TyhzzForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("yhzzForm"));
    setWindowTitle(QStringLiteral("转帐"));
    ComboBox1 = named(new QComboBox(this), "ComboBox1");
    ComboBox2 = named(new QComboBox(this), "ComboBox2");
    CurrencyEdit1 = named(new ui::CurrencyEdit(this, 2), "CurrencyEdit1");
    ui::markNotNegative(CurrencyEdit1);
    ComboBox3 = named(new QComboBox(this), "ComboBox3");
    Edit1 = named(new QLineEdit(this), "Edit1");
    Label6 = named(new QLabel(QStringLiteral("（转帐：由一个帐户向另外一个帐户转一定金额）"), this), "Label6");
    Label6->setStyleSheet(QStringLiteral("color: red;"));
    BitBtn1 = ui::namedButton(QStringLiteral("确定"), QStringLiteral("BitBtn1"), this);
    BitBtn2 = ui::namedButton(QStringLiteral("取消"), QStringLiteral("BitBtn2"), this);
    ComboBox1->setMinimumWidth(180);

    auto* fields = new QGridLayout;
    ui::addFieldRow(fields, QStringLiteral("转出帐户："), ComboBox1);
    ui::addFieldRow(fields, QStringLiteral("转入帐户："), ComboBox2);
    ui::addFieldRow(fields, QStringLiteral("转帐金额："), CurrencyEdit1);
    ui::addFieldRow(fields, QStringLiteral("经 办 人："), ComboBox3);
    ui::addFieldRow(fields, QStringLiteral("备    注："), Edit1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(Label6);
    layout->addLayout(ui::okCancelRow(BitBtn1, BitBtn2));

    ui::on(BitBtn1, &QPushButton::clicked, this, &TyhzzForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &TyhzzForm::BitBtn2Click);
    ui::EnterAsTab::install(this);
}

void TyhzzForm::OpenFor(const QString& source) {
    const QString accounts = QStringLiteral("select [现金及银行] from [帐户信息] order by [编号]");
    FillChoices(ComboBox1, accounts);
    FillChoices(ComboBox2, accounts);
    // The list must be filled before this search. A source that is not in it gives findText -1,
    // which leaves the box without a choice instead of picking another account.
    ComboBox1->setCurrentIndex(ComboBox1->findText(source));
    // An empty list has no row 0, so the index is then -1. Otherwise the first row is the account
    // with the lowest 编号.
    ComboBox2->setCurrentIndex(ComboBox2->count() > 0 ? 0 : -1);
    FillEmployeeChoices(ComboBox3);
    ComboBox3->setCurrentIndex(-1);
    Edit1->clear();
    CurrencyEdit1->setValue(0);
    ui::showModal(this);
}

void TyhzzForm::BitBtn1Click() {
    double amount = 0;
    if (!ReadMoveAmount(CurrencyEdit1, QStringLiteral("转帐金额"), &amount)) return;
    if (!HandlerChosen(ComboBox3)) return;
    auto& dm = korvexsDMForm();
    const QString source = ComboBox1->currentText();
    // The balance is read at the click, not when the dialog opened, so payments posted in between
    // count. This comes after the amount and handler checks, which need no balance, and before
    // anything is posted.
    if (ExceedsBalance(amount, cashbook::AccountBalance(dm.mainADOC, source))) {
        ui::warn(QStringLiteral("转出的金额不能大于出款帐户中的余额！"));
        CurrencyEdit1->setFocus();
        return;
    }
    try {
        cashbook::PostTransfer(dm.mainADOC, source, ComboBox2->currentText(), amount, ComboBox3->currentText(),
                               Edit1->text().trimmed(), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    } catch (const db::Error& e) {
        // A failed post leaves the dialog open with its input and skips the refresh, so the user
        // can correct it or cancel.
        ui::error(e.text());
        return;
    }
    forms::get<TcwzhglForm>().RefreshAccountList();
    accept();
}

void TyhzzForm::BitBtn2Click() { reject(); }
