#include "app/relogin.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/login.h"
#include "app/mainform.h"
#include "app/openers.h"
#include "app/session.h"
#include "db/error.h"
#include "ui/enterastab.h"
#include "ui/forms.h"
#include "ui/seams.h"

namespace {
app::RegisterOpeners reg([] { app::registerOpener(QStringLiteral("换班登录"), [] { OpenRelogin(); }); });
}

TreloginForm::TreloginForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("reloginForm"));
    setWindowTitle(QStringLiteral("换班登录"));
    setModal(true);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(false);
    ComboBox1->setMinimumWidth(160);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setEchoMode(QLineEdit::Password);
    BitBtn1 = new QPushButton(QStringLiteral("登录"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("取消"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("操作人员："), this), 0, 0);
    grid->addWidget(ComboBox1, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("用户密码："), this), 1, 0);
    grid->addWidget(Edit1, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    grid->addLayout(buttons, 2, 0, 1, 2);
    setTabOrder(ComboBox1, Edit1);
    setTabOrder(Edit1, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);
    ui::EnterAsTab::install(this);

    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    connect(BitBtn1, &QPushButton::clicked, this, &TreloginForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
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
    if (check == app::PasswordCheck::NoSuchOperator) {
        ui::error(QStringLiteral("查无此人！"));
        ComboBox1->setCurrentIndex(-1);
        ComboBox1->setFocus();
        return;
    }
    if (check == app::PasswordCheck::Mismatch) {
        ui::error(QStringLiteral("输入的密码不正确，不能换班登录！"));
        Edit1->clear();
        Edit1->setFocus();
        return;
    }
    Edit1->clear();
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
    ui::showModal(&f);
}
