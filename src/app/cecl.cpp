/*
 * Lets the operator settle an unequal payment as debt or discount and hands the choice back as a
 * number in DialogAnswer. askDifference in dialogtexts.cpp fills the reused window, zeroes
 * DialogAnswer, shows the window modally and reads the field afterwards. The close box sets
 * nothing itself, so that zeroing is what makes it count as no choice.
 */
#include "app/cecl.h"

#include "app/dialogtexts.h"
#include "ui/layouthelpers.h"
#include "ui/slotguard.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TceclForm::TceclForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ceclForm"));
    setWindowTitle(QStringLiteral("差额处理"));

    Label1 = new QLabel(dialogs::kPurchaseDifference.sentence, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("请在下面两项中对差额的处理做出选择："), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    RadioButton1 = new QRadioButton(QStringLiteral("该单据我方欠款12345.1234元"), this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("该单据对我方优惠12345.1234元"), this);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));

    BitBtn1 = ui::namedButton(QStringLiteral("确定"), QStringLiteral("BitBtn1"), this);
    BitBtn2 = ui::namedButton(QStringLiteral("取消"), QStringLiteral("BitBtn2"), this);

    auto* buttons = ui::buttonRow({ui::stretch, BitBtn1, BitBtn2});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addSpacing(4);
    layout->addWidget(RadioButton1);
    layout->addWidget(RadioButton2);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    ui::on(BitBtn1, &QPushButton::clicked, this, &TceclForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &TceclForm::BitBtn2Click);

    // Must come after the layout is built, because fixDialogFrame dereferences the dialog's
    // layout.
    FormCreate();
}

void TceclForm::FormCreate() {
    dialogs::fixDialogFrame(*this);
    BitBtn1->setDefault(true);
}

void TceclForm::BitBtn1Click() {
    // With neither button checked, DialogAnswer keeps the caller's value and the dialog still
    // closes as accepted.
    if (RadioButton1->isChecked())
        DialogAnswer = dialogs::kDebt;
    else if (RadioButton2->isChecked())
        DialogAnswer = dialogs::kDiscount;
    accept();
}

void TceclForm::BitBtn2Click() {
    DialogAnswer = dialogs::kClosed;
    reject();
}

void TceclForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centred at show time, because the texts put in beforehand can change the dialog's size.
    dialogs::centreOnScreen(*this);
}

void TceclForm::keyPressEvent(QKeyEvent* event) {
    // Escape goes through the button so that DialogAnswer becomes 0; QDialog's own handling would
    // only call reject().
    if (event->matches(QKeySequence::Cancel)) {
        BitBtn2->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
