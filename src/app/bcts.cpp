/*
 * Asks which state a document is to be saved in and leaves the answer in `DialogAnswer`, which the
 * caller reads after the dialog closes. The confirm button translates the marked radio button into
 * a value, while the cancel button and Esc write the closed value. The constructor builds the
 * widgets, connects them and calls FormCreate last, since that needs the finished confirm button.
 */
#include "app/bcts.h"

#include "app/dialogtexts.h"
#include "ui/layouthelpers.h"
#include "ui/slotguard.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TbctsForm::TbctsForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("bctsForm"));
    setWindowTitle(QStringLiteral("保存提示"));

    GroupBox1 = new QGroupBox(QStringLiteral("设置单据状态"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    RadioButton1 = new QRadioButton(QStringLiteral("已审核状态"), GroupBox1);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("未审核状态"), GroupBox1);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    auto* states = new QVBoxLayout(GroupBox1);
    states->addWidget(RadioButton1);
    states->addWidget(RadioButton2);

    Label1 = new QLabel(QStringLiteral("说明："), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("1、已审核状态单据保存后，不允许再修改。"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = new QLabel(QStringLiteral("2、未审核状态的单据不影响库存量和帐务，允许修改。"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    // Each label's own palette is copied and only its text colour changed, so the other colours
    // stay as they were.
    for (QLabel* line : {Label1, Label2, Label3}) {
        QPalette blue = line->palette();
        blue.setColor(QPalette::WindowText, Qt::blue);
        line->setPalette(blue);
    }

    BitBtn1 = ui::namedButton(QStringLiteral("确定"), QStringLiteral("BitBtn1"), this);
    BitBtn2 = ui::namedButton(QStringLiteral("取消"), QStringLiteral("BitBtn2"), this);

    auto* buttons = ui::buttonRow({ui::stretch, BitBtn1, BitBtn2});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addWidget(Label3);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    ui::on(BitBtn1, &QPushButton::clicked, this, &TbctsForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &TbctsForm::BitBtn2Click);

    FormCreate();
}

void TbctsForm::FormCreate() {
    dialogs::fixDialogFrame(*this);
    BitBtn1->setDefault(true);
}

// With neither radio button marked, `DialogAnswer` keeps what the caller put there, although the
// dialog is still accepted.
void TbctsForm::BitBtn1Click() {
    if (RadioButton1->isChecked())
        DialogAnswer = dialogs::kAudited;
    else if (RadioButton2->isChecked())
        DialogAnswer = dialogs::kPending;
    accept();
}

void TbctsForm::BitBtn2Click() {
    DialogAnswer = dialogs::kClosed;
    reject();
}

// Centring is repeated at every showing, so a dialog moved earlier comes back to the middle.
void TbctsForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    dialogs::centreOnScreen(*this);
}

// Esc goes through the cancel button so that `DialogAnswer` is set; QDialog's own handling would
// call reject directly and skip BitBtn2Click.
void TbctsForm::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Cancel)) {
        BitBtn2->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
