/*
 * Runs the modal dialog that posts one cash movement, and holds two input checks for money
 * dialogs. OpenFor refills the lists and clears the fields, then shows the dialog. Confirming
 * checks the amount and then the handler, posts through cashbook::PostOwnMovement, refreshes the
 * finance window's accounts and closes. The Shape given to the constructor supplies the texts, the
 * movement kind and the sign.
 */
#include "accounts/cashmove.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "accounts/cashbook.h"
#include "accounts/cwzhgl.h"
#include "app/docwindow.h"
#include "data/korvexsDM.h"
#include "db/error.h"
#include "ui/currencyedit.h"
#include "ui/enterastab.h"
#include "ui/forms.h"
#include "ui/layouthelpers.h"
#include "ui/numbercheck.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"
#include "ui/typingfocus.h"

using ui::named;

// The checks run in order: readable, not zero, then sign and range. `*amount` is already written
// when a later check refuses, so use it only after a true result.
bool ReadMoveAmount(ui::CurrencyEdit* field, const QString& caption, double* amount) {
    if (!field->read(amount)) return ui::refuse(field, QStringLiteral("%1“%2”不正确！").arg(caption, field->text()));
    if (*amount == 0) return ui::refuse(field, QStringLiteral("金额不能为零！"));
    // A negative amount would move the money the other way (and pass a transfer's balance check).
    return ui::checkNumber(field, caption, *amount, ui::NumberSign::NotNegative);
}

// An entry whose text is blank counts as no choice, even though it has an index.
bool HandlerChosen(QComboBox* handler) {
    if (handler->currentIndex() >= 0 && !handler->currentText().trimmed().isEmpty()) return true;
    ui::warn(QStringLiteral("请选择经办人！"));
    handler->setFocus();
    return false;
}

// The shape is copied into shape_ because a derived form passes a temporary, while its kind and
// sign are read at each confirmation.
CashMoveForm::CashMoveForm(const Shape& shape, QWidget* parent) : QDialog(parent), shape_(shape) {
    setObjectName(QString::fromUtf8(shape.objectName));
    setWindowTitle(shape.title);
    ComboBox1 = named(new QComboBox(this), "ComboBox1");
    CurrencyEdit1 = named(new ui::CurrencyEdit(this, 2), "CurrencyEdit1");
    ui::markNotNegative(CurrencyEdit1);
    ComboBox2 = named(new QComboBox(this), "ComboBox2");
    Edit1 = named(new QLineEdit(this), "Edit1");
    Label5 = named(new QLabel(shape.note, this), "Label5");
    Label5->setStyleSheet(QStringLiteral("color: red;"));
    BitBtn1 = ui::namedButton(QStringLiteral("确定"), QStringLiteral("BitBtn1"), this);
    BitBtn2 = ui::namedButton(QStringLiteral("取消"), QStringLiteral("BitBtn2"), this);
    ComboBox1->setMinimumWidth(180);

    auto* fields = new QGridLayout;
    ui::addFieldRow(fields, shape.accountCaption, ComboBox1);
    ui::addFieldRow(fields, shape.amountCaption, CurrencyEdit1);
    ui::addFieldRow(fields, QStringLiteral("经 办 人："), ComboBox2);
    ui::addFieldRow(fields, QStringLiteral("备    注："), Edit1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(Label5);
    layout->addLayout(ui::okCancelRow(BitBtn1, BitBtn2));

    ui::on(BitBtn1, &QPushButton::clicked, this, &CashMoveForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &CashMoveForm::BitBtn2Click);
    ui::EnterAsTab::install(this);
}

void CashMoveForm::OpenFor(const QString& account) {
    FillChoices(ComboBox1, QStringLiteral("select [现金及银行] from [帐户信息] order by [编号]"));
    // findText gives -1 for a name that is not listed, which leaves the box without a choice.
    ComboBox1->setCurrentIndex(ComboBox1->findText(account));
    FillEmployeeChoices(ComboBox2);
    // Nobody is preselected, so HandlerChosen makes the operator pick a handler each time the
    // dialog opens.
    ComboBox2->setCurrentIndex(-1);
    Edit1->clear();
    CurrencyEdit1->setValue(0);
    ui::openOn(CurrencyEdit1);   // the account is proposed; the amount is what is typed
    ui::showModal(this);
}

void CashMoveForm::BitBtn1Click() {
    double amount = 0;
    // chopped(1) drops the colon that ends the caption, so the message quotes 出款金额 and not 出款金额：.
    if (!ReadMoveAmount(CurrencyEdit1, shape_.amountCaption.chopped(1), &amount)) return;
    if (!HandlerChosen(ComboBox2)) return;
    auto& dm = korvexsDMForm();
    try {
        // The typed amount is positive; the sign gives it its direction, so 300 with sign -1 posts
        // -300.
        cashbook::PostOwnMovement(dm.mainADOC, ComboBox1->currentText(), shape_.kind, shape_.sign * amount,
                                  ComboBox2->currentText(), Edit1->text().trimmed(),
                                  QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    } catch (const db::Error& e) {
        // The dialog stays open with its input, so the operator can correct it or try again.
        ui::error(e.text());
        return;
    }
    forms::get<TcwzhglForm>().RefreshAccountList();
    accept();
}

void CashMoveForm::BitBtn2Click() { reject(); }
