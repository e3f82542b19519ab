/*
 * Changes the logged-in operator in a modal dialog. OpenRelogin refills the operator list and
 * empties the password before showing the form; if the list cannot be read, the form is not shown.
 * BitBtn1Click checks the password first and changes the stored operator only after the check is
 * accepted.
 */
#include "app/relogin.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/login.h"
#include "app/mainform.h"
#include "app/session.h"
#include "db/error.h"
#include "ui/enterastab.h"
#include "ui/forms.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"
#include "ui/slotguard.h"

TreloginForm::TreloginForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("reloginForm"));
    setWindowTitle(QStringLiteral("换班登录"));
    setModal(true);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(false);
    ComboBox1->setMinimumWidth(160);
    Edit1 = ui::namedLineEdit(QStringLiteral("Edit1"), this, true);
    BitBtn1 = ui::namedButton(QStringLiteral("登录"), QStringLiteral("BitBtn1"), this);
    BitBtn2 = ui::namedButton(QStringLiteral("取消"), QStringLiteral("BitBtn2"), this);

    auto* grid = new QGridLayout(this);
    ui::addFieldRow(grid, QStringLiteral("操作人员："), ComboBox1);
    ui::addFieldRow(grid, QStringLiteral("用户密码："), Edit1);
    auto* buttons = ui::buttonRow({ui::stretch, BitBtn1, BitBtn2});
    // rowCount() is the row after the last one in use, so the buttons go below the fields and span
    // both columns.
    grid->addLayout(buttons, grid->rowCount(), 0, 1, 2);
    setTabOrder(ComboBox1, Edit1);
    setTabOrder(Edit1, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);
    ui::EnterAsTab::install(this);

    // activated comes from the operator's choice only, so filling the list in code does not move
    // the cursor to the password.
    ui::on(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    ui::on(BitBtn1, &QPushButton::clicked, this, &TreloginForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TreloginForm::ComboBox1Change() { Edit1->setFocus(); }

void TreloginForm::BitBtn1Click() {
    const QString name = ComboBox1->currentText();
    app::PasswordCheck check;
    try {
        check = app::CheckOperatorPassword(name, app::TypedPassword(Edit1->text()));
    } catch (const db::Error& e) {
        ui::error(QStringLiteral("读取数据库失败，不能换班登录：") + e.text());
        return;
    }
    // A refused password leaves the dialog open and the current operator unchanged.
    if (!app::AcceptPasswordCheck(check, ComboBox1, Edit1, QStringLiteral("输入的密码不正确，不能换班登录！")))
        return;
    Edit1->clear();
    // The name is kept in three places, the login form, the session and the status bar, which must
    // change together.
    loginForm().CurrentOperator = name;
    app::setCurrentOperator(name);
    mainForm().setStatusText(1, QStringLiteral(" 操作人员：") + name);
    accept();
}

void OpenRelogin() {
    auto& f = forms::get<TreloginForm>();
    try {
        app::FillOperatorList(f.ComboBox1);
    } catch (const db::Error& e) {
        ui::error(QStringLiteral("读取操作人员失败：") + e.text());
        return;
    }
    f.Edit1->clear();
    f.ComboBox1->setFocus();   // the list starts at its first operator again: so does the cursor
    ui::showModal(&f);
}
