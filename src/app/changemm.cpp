#include "app/changemm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/login.h"
#include "app/openers.h"
#include "app/session.h"
#include "data/korvexsDM.h"
#include "data/passwordhash.h"
#include "db/error.h"
#include "ui/enterastab.h"
#include "ui/forms.h"
#include "ui/seams.h"

namespace {

app::RegisterOpeners reg([] { app::registerOpener(QStringLiteral("更改密码"), [] { OpenChangemm(); }); });

QLineEdit* passwordField(const QString& name, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setEchoMode(QLineEdit::Password);
    return e;
}

void storePassword(const QString& operatorName, const QString& password) {
    auto& dm = korvexsDMForm();
    const QString hash = data::hashPassword(password);
    db::Transaction t(dm.mainADOC);
    dm.ADOQ_change.setSql(QStringLiteral("update [操作人员] set [操作密码]=:czmm where [操作人员]=:czry"));
    dm.ADOQ_change.param(QStringLiteral("czmm"), hash).param(QStringLiteral("czry"), operatorName).execSql();
    t.commit();
}

}  // namespace

TchangemmForm::TchangemmForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("changemmForm"));
    setWindowTitle(QStringLiteral("更改密码"));
    setModal(true);
    Edit1 = passwordField(QStringLiteral("Edit1"), this);
    Edit2 = passwordField(QStringLiteral("Edit2"), this);
    Edit3 = passwordField(QStringLiteral("Edit3"), this);
    BitBtn1 = new QPushButton(QStringLiteral("确定"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("取消"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("原密码："), this), 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("新密码："), this), 1, 0);
    grid->addWidget(Edit2, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("确认密码："), this), 2, 0);
    grid->addWidget(Edit3, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    grid->addLayout(buttons, 3, 0, 1, 2);
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);
    ui::EnterAsTab::install(this);

    connect(BitBtn1, &QPushButton::clicked, this, &TchangemmForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TchangemmForm::BitBtn1Click() {
    try {
        if (app::CheckOperatorPassword(PasswordOperator, app::TypedPassword(Edit1->text())) !=
            app::PasswordCheck::Match) {
            ui::error(QStringLiteral("原密码不正确，不能更改密码！"));
            Edit1->clear();
            Edit1->setFocus();
            return;
        }
    } catch (const db::Error& e) {
        ui::error(QStringLiteral("读取数据库失败，不能更改密码：") + e.text());
        return;
    }
    const QString password = app::TypedPassword(Edit2->text());
    if (password.isEmpty()) {
        ui::error(QStringLiteral("操作密码不能为空！"));
        Edit2->setFocus();
        return;
    }
    if (password != app::TypedPassword(Edit3->text())) {
        ui::warn(QStringLiteral("两次密码不同，请重新输入！"));
        Edit2->clear();
        Edit3->clear();
        Edit2->setFocus();
        return;
    }
    try {
        storePassword(PasswordOperator, password);
    } catch (const db::Error& e) {
        ui::error(QStringLiteral("密码未能保存，原密码仍然有效：") + e.text());
        return;
    } catch (const std::runtime_error& e) {
        ui::error(QStringLiteral("密码未能保存，原密码仍然有效：") + QString::fromLocal8Bit(e.what()));
        return;
    }
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    accept();
}

void OpenChangemm() {
    auto& f = forms::get<TchangemmForm>();
    f.Edit1->clear();
    f.Edit2->clear();
    f.Edit3->clear();
    f.PasswordOperator = app::currentOperator();
    ui::showModal(&f);
}
