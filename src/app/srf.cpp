/*
 * Lets the operator pick one of the installed input methods and writes its name to the settings
 * file. Nothing changes in the running program: start-up reads the same section and key and
 * applies the name then, which is what the note in the window says.
 */
#include "app/srf.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

#include "platform/inputmethod.h"
#include "platform/settings.h"
#include "ui/forms.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"
#include "ui/slotguard.h"

TsrfForm::TsrfForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("srfForm"));
    setWindowTitle(QStringLiteral("设置输入法"));
    setModal(true);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(false);
    ComboBox1->setMinimumWidth(220);
    ComboBox1->addItems(platform::installedInputMethods());
    // Adding items to an empty combo box selects the first one. Resetting the index shows that
    // nothing is chosen yet; 确定 pressed in this state saves an empty name.
    ComboBox1->setCurrentIndex(-1);

    BitBtn1 = ui::namedButton(QStringLiteral("确定"), QStringLiteral("BitBtn1"), this);
    BitBtn1->setDefault(true);
    BitBtn2 = ui::namedButton(QStringLiteral("取消"), QStringLiteral("BitBtn2"), this);
    BitBtn2->setAutoDefault(false);

    auto* note = new QLabel(QStringLiteral("注：软件重启后输入法设置生效！"), this);
    note->setObjectName(QStringLiteral("Label2"));
    auto* choice = new QHBoxLayout;
    choice->addWidget(new QLabel(QStringLiteral("请选择输入法："), this));
    choice->addWidget(ComboBox1, 1);
    auto* buttons = ui::buttonRow({ui::stretch, BitBtn1, BitBtn2});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choice);
    layout->addWidget(note);
    layout->addLayout(buttons);

    ui::on(BitBtn1, &QPushButton::clicked, this, &TsrfForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TsrfForm::BitBtn1Click() {
    try {
        // Section and key must stay the same as in ReadInputMethodSetting, or the choice is saved
        // but not found at the next start.
        platform::writeIni(QStringLiteral("korvexs"), QStringLiteral("Input"), ComboBox1->currentText().trimmed());
    } catch (const std::runtime_error& e) {
        ui::error(QStringLiteral("输入法设置保存失败：") + QString::fromUtf8(e.what()));
        // Returning without accept keeps the window and the choice for another try.
        return;
    }
    accept();
}

void OpenSrf() { ui::showModal(&forms::get<TsrfForm>()); }
