/*
 * Checks the old password, takes a new one from two fields and stores its hash for one operator.
 * OpenChangemm resets the reused window and fixes the operator; BitBtn1Click then runs the checks
 * in order and calls storePassword last. A failed check or store returns before accept(), so the
 * window stays open for another try.
 */
#include "app/changemm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/login.h"
#include "app/session.h"
#include "data/korvexsDM.h"
#include "data/passwordhash.h"
#include "db/error.h"
#include "ui/enterastab.h"
#include "ui/forms.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"
#include "ui/slotguard.h"

namespace {

void storePassword(const QString& operatorName, const QString& password) {
    auto& dm = korvexsDMForm();
    // Hashed before the transaction starts, so a failure here touches no data and the transaction
    // spans only the update.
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
    Edit1 = ui::namedLineEdit(QStringLiteral("Edit1"), this, true);
    Edit2 = ui::namedLineEdit(QStringLiteral("Edit2"), this, true);
    Edit3 = ui::namedLineEdit(QStringLiteral("Edit3"), this, true);
    BitBtn1 = ui::namedButton(QStringLiteral("确定"), QStringLiteral("BitBtn1"), this);
    BitBtn2 = ui::namedButton(QStringLiteral("取消"), QStringLiteral("BitBtn2"), this);

    auto* grid = new QGridLayout(this);
    ui::addFieldRow(grid, QStringLiteral("原密码："), Edit1);
    ui::addFieldRow(grid, QStringLiteral("新密码："), Edit2);
    ui::addFieldRow(grid, QStringLiteral("确认密码："), Edit3);
    auto* buttons = ui::buttonRow({ui::stretch, BitBtn1, BitBtn2});
    // rowCount() is one past the last row in use, so the buttons land below the fields, across
    // both columns.
    grid->addLayout(buttons, grid->rowCount(), 0, 1, 2);
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);
    ui::EnterAsTab::install(this);

    ui::on(BitBtn1, &QPushButton::clicked, this, &TchangemmForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TchangemmForm::BitBtn1Click() {
    try {
        // Any result other than Match is refused with the same message. A failed read has its own
        // message below, so a database fault is not taken for a wrong password.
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
    const std::optional<QString> password = app::ReadNewPassword(Edit2, Edit3);
    // Without a value there is nothing to store, and the window stays open.
    if (!password) return;
    try {
        storePassword(PasswordOperator, *password);
    } catch (const db::Error& e) {
        ui::error(QStringLiteral("密码未能保存，原密码仍然有效：") + e.text());
        return;
    } catch (const std::runtime_error& e) {
        ui::error(QStringLiteral("密码未能保存，原密码仍然有效：") + QString::fromLocal8Bit(e.what()));
        return;
    }
    // The window object is reused after closing, so the typed passwords are removed from it here.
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
    f.Edit1->setFocus();   // the window is reused: a refusal last time left the focus further down
    // Taken at each opening, because a different operator may be logged in than when the window
    // was last used.
    f.PasswordOperator = app::currentOperator();
    ui::showModal(&f);
}
