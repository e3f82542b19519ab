#include "app/bcxw.h"

#include "app/dialogtexts.h"
#include "ui/layouthelpers.h"
#include "ui/slotguard.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

TbcxwForm::TbcxwForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("bcxwForm"));
    setWindowTitle(QStringLiteral("系统提示"));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(32, 32);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    // The icon blinks; its place is kept so the question does not jump left and right.
    QSizePolicy keepPlace = Image1->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    Image1->setSizePolicy(keepPlace);

    Label1 = new QLabel(dialogs::kUnsavedProducts, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);

    BitBtn1 = ui::namedButton(QStringLiteral("是"), QStringLiteral("BitBtn1"), this);
    BitBtn2 = ui::namedButton(QStringLiteral("否"), QStringLiteral("BitBtn2"), this);
    BitBtn3 = ui::namedButton(QStringLiteral("取消"), QStringLiteral("BitBtn3"), this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(600);

    auto* question = new QHBoxLayout;
    question->addWidget(Image1);
    question->addSpacing(12);
    question->addWidget(Label1, 1);
    auto* buttons = ui::buttonRow({ui::stretch, BitBtn1, BitBtn2, BitBtn3});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(question);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    setTabOrder(BitBtn2, BitBtn1);
    setTabOrder(BitBtn1, BitBtn3);

    ui::on(BitBtn1, &QPushButton::clicked, this, &TbcxwForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &TbcxwForm::BitBtn2Click);
    ui::on(BitBtn3, &QPushButton::clicked, this, &TbcxwForm::BitBtn3Click);
    ui::on(Timer1, &QTimer::timeout, this, &TbcxwForm::Timer1Timer);

    FormCreate();
}

void TbcxwForm::FormCreate() {
    dialogs::fixDialogFrame(*this);
    // A reflex Enter must never throw the unsaved lines away: the default, and the button that holds
    // the focus when the dialog opens, is "取消", which keeps the window open with its lines.
    BitBtn3->setDefault(true);
}

void TbcxwForm::answer(int value) {
    DialogAnswer = value;
    accept();
}

void TbcxwForm::BitBtn1Click() { answer(dialogs::kSave); }
void TbcxwForm::BitBtn2Click() { answer(dialogs::kDiscard); }
void TbcxwForm::BitBtn3Click() { answer(dialogs::kStay); }

void TbcxwForm::Timer1Timer() { Image1->setVisible(Image1->isHidden()); }

void TbcxwForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    dialogs::centreOnScreen(*this);
    Image1->setVisible(true);
    BitBtn3->setFocus(Qt::OtherFocusReason);
    // The icon blinks only while someone can see it.
    Timer1->start();
}

void TbcxwForm::hideEvent(QHideEvent* event) {
    Timer1->stop();
    QDialog::hideEvent(event);
}

void TbcxwForm::keyPressEvent(QKeyEvent* event) {
    // No button answers Esc: leaving or staying is chosen with a button or the close box.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
