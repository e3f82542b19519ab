/*
 * Adds an operator from a modal dialog and holds the two database routines that create and delete
 * one. The OK handler checks the name, then the password pair, then that the name is free; it has
 * the rights editor write its pending toggles and calls AddOperator, and only then reloads the
 * editor's lists and closes. Both routines run their statements through the shared ADOQ_change
 * query inside one transaction, so an operator and his rights rows appear or vanish together.
 */
#include "app/gzrysingle.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/checkright.h"
#include "app/czsz.h"
#include "app/login.h"
#include "data/korvexsDM.h"
#include "data/passwordhash.h"
#include "db/error.h"
#include "ui/enterastab.h"
#include "ui/forms.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"
#include "ui/slotguard.h"

namespace app {

void AddOperator(const QString& name, const QString& password) {
    auto& dm = korvexsDMForm();
    // Hashed before the transaction opens, so a hashing failure throws with nothing begun.
    const QString hash = data::hashPassword(password);
    db::Transaction t(dm.mainADOC);
    dm.ADOQ_change.setSql(QStringLiteral("insert into [操作人员] ([操作人员],[操作密码]) values(:zyxm,:czmm)"));
    dm.ADOQ_change.param(QStringLiteral("zyxm"), name).param(QStringLiteral("czmm"), hash).execSql();
    auto& functions = dm.ADODS_gzqx;
    // Closed and opened again so the loop walks a current list of functions, not rows read
    // earlier.
    functions.close();
    functions.open();
    dm.ADOQ_change.setSql(QStringLiteral(
        "insert into [工作人员操作权限] ([操作人员],[系统功能类别],[系统功能名称],[操作权限]) "
        "values(:czry,:gnlb,:gnmc,:czqx)"));
    // The statement is set once and run per function with new parameters; three functions give
    // three rows, each with 操作权限 0.
    for (functions.first(); !functions.eof(); functions.next())
        dm.ADOQ_change.param(QStringLiteral("czry"), name)
            .param(QStringLiteral("gnlb"), functions.field(QStringLiteral("系统功能类别")))
            .param(QStringLiteral("gnmc"), functions.field(QStringLiteral("系统功能名称")))
            .param(QStringLiteral("czqx"), 0)
            .execSql();
    functions.close();
    // An exception before this line leaves the transaction uncommitted, so the operator's row is
    // not kept either.
    t.commit();
}

void DeleteOperator(const QString& name) {
    // Returns silently; the caller gets no sign that nothing was deleted.
    if (name == kSuperUser) return;
    auto& dm = korvexsDMForm();
    db::Transaction t(dm.mainADOC);
    dm.ADOQ_change.setSql(QStringLiteral("delete from [工作人员操作权限] where [操作人员]=:czry"));
    dm.ADOQ_change.param(QStringLiteral("czry"), name).execSql();
    dm.ADOQ_change.setSql(QStringLiteral("delete from [操作人员] where [操作人员]=:czry"));
    dm.ADOQ_change.param(QStringLiteral("czry"), name).execSql();
    t.commit();
}

}  // namespace app

TgzrysingleForm::TgzrysingleForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("gzrysingleForm"));
    setWindowTitle(QStringLiteral("操作人员"));
    setModal(true);
    Edit1 = ui::namedLineEdit(QStringLiteral("Edit1"), this);
    Edit2 = ui::namedLineEdit(QStringLiteral("Edit2"), this, true);
    Edit3 = ui::namedLineEdit(QStringLiteral("Edit3"), this, true);
    BitBtn1 = ui::namedButton(QStringLiteral("确定"), QStringLiteral("BitBtn1"), this);
    BitBtn2 = ui::namedButton(QStringLiteral("取消"), QStringLiteral("BitBtn2"), this);

    auto* grid = new QGridLayout(this);
    ui::addFieldRow(grid, QStringLiteral("操作人员："), Edit1);
    ui::addFieldRow(grid, QStringLiteral("操作密码："), Edit2);
    ui::addFieldRow(grid, QStringLiteral("确认密码："), Edit3);
    auto* buttons = ui::buttonRow({ui::stretch, BitBtn1, BitBtn2});
    grid->addLayout(buttons, grid->rowCount(), 0, 1, 2);
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);
    ui::EnterAsTab::install(this);

    ui::on(BitBtn1, &QPushButton::clicked, this, &TgzrysingleForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);   // Escape rejects as well
}

void TgzrysingleForm::BitBtn1Click() {
    const QString name = Edit1->text().trimmed();
    if (name.isEmpty()) {
        ui::error(QStringLiteral("操作人员不能为空！"));
        Edit1->setFocus();
        return;
    }
    // ReadNewPassword has already told the operator and set the focus when it returns nothing.
    const std::optional<QString> password = app::ReadNewPassword(Edit2, Edit3);
    if (!password) return;
    auto& dm = korvexsDMForm();
    auto& editor = forms::get<TczszForm>();
    try {
        dm.ADOQ_findsamery.close();
        dm.ADOQ_findsamery.param(QStringLiteral("czry"), name).open();
        const bool taken = !dm.ADOQ_findsamery.isEmpty();
        // Closed before the branch, so neither path leaves the query open.
        dm.ADOQ_findsamery.close();
        if (taken) {
            ui::warn(QStringLiteral("该操作人员已存在，请输入其它名称！"));
            Edit1->clear();
            Edit2->clear();
            Edit3->clear();
            Edit1->setFocus();
            return;
        }
        // Toggles of the operator shown are written before the editor's lists are read again.
        if (!editor.WritePendingRights()) return;
        app::AddOperator(name, *password);
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    } catch (const std::runtime_error& e) {
        ui::error(QString::fromLocal8Bit(e.what()));
        return;
    }
    // A second try, because the operator is committed by now: a failed reload is reported, yet the
    // dialog still accepts.
    try {
        editor.OpenOperators();
        // With no operator rows the rights are opened for a filler name instead of reading a field
        // from an empty dataset.
        editor.OpenRightsOf(dm.ADODS_gzry.isEmpty() ? QStringLiteral("XXXYYYZZZ")
                                                    : dm.ADODS_gzry.fieldText(QStringLiteral("操作人员")));
    } catch (const db::Error& e) {
        ui::error(e.text());
    }
    accept();
}
