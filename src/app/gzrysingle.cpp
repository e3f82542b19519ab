#include "app/gzrysingle.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/checkright.h"
#include "app/czsz.h"
#include "data/korvexsDM.h"
#include "data/passwordhash.h"
#include "db/error.h"
#include "ui/enterastab.h"
#include "ui/forms.h"
#include "ui/seams.h"

namespace app {

void AddOperator(const QString& name, const QString& password) {
    auto& dm = korvexsDMForm();
    const QString hash = data::hashPassword(password);
    db::Transaction t(dm.mainADOC);
    dm.ADOQ_change.setSql(QStringLiteral("insert into [操作人员] ([操作人员],[操作密码]) values(:zyxm,:czmm)"));
    dm.ADOQ_change.param(QStringLiteral("zyxm"), name).param(QStringLiteral("czmm"), hash).execSql();
    auto& functions = dm.ADODS_gzqx;
    functions.close();
    functions.open();
    dm.ADOQ_change.setSql(QStringLiteral(
        "insert into [工作人员操作权限] ([操作人员],[系统功能类别],[系统功能名称],[操作权限]) "
        "values(:czry,:gnlb,:gnmc,:czqx)"));
    for (functions.first(); !functions.eof(); functions.next())
        dm.ADOQ_change.param(QStringLiteral("czry"), name)
            .param(QStringLiteral("gnlb"), functions.field(QStringLiteral("系统功能类别")))
            .param(QStringLiteral("gnmc"), functions.field(QStringLiteral("系统功能名称")))
            .param(QStringLiteral("czqx"), 0)
            .execSql();
    functions.close();
    t.commit();
}

void DeleteOperator(const QString& name) {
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
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setEchoMode(QLineEdit::Password);
    Edit3 = new QLineEdit(this);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit3->setEchoMode(QLineEdit::Password);
    BitBtn1 = new QPushButton(QStringLiteral("确定"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("取消"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("操作人员："), this), 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("操作密码："), this), 1, 0);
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

    connect(BitBtn1, &QPushButton::clicked, this, &TgzrysingleForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);   // Escape rejects as well
}

void TgzrysingleForm::BitBtn1Click() {
    const QString name = Edit1->text().trimmed();
    const QString password = Edit2->text().trimmed();
    if (name.isEmpty()) {
        ui::error(QStringLiteral("操作人员不能为空！"));
        Edit1->setFocus();
        return;
    }
    if (password.isEmpty()) {
        ui::error(QStringLiteral("操作密码不能为空！"));
        Edit2->setFocus();
        return;
    }
    if (password != Edit3->text().trimmed()) {
        ui::warn(QStringLiteral("两次密码不同，请重新输入！"));
        Edit2->clear();
        Edit3->clear();
        Edit2->setFocus();
        return;
    }
    auto& dm = korvexsDMForm();
    auto& editor = forms::get<TczszForm>();
    try {
        dm.ADOQ_findsamery.close();
        dm.ADOQ_findsamery.param(QStringLiteral("czry"), name).open();
        const bool taken = !dm.ADOQ_findsamery.isEmpty();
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
        app::AddOperator(name, password);
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    } catch (const std::runtime_error& e) {
        ui::error(QString::fromLocal8Bit(e.what()));
        return;
    }
    try {
        editor.OpenOperators();
        editor.OpenRightsOf(dm.ADODS_gzry.isEmpty() ? QStringLiteral("XXXYYYZZZ")
                                                    : dm.ADODS_gzry.fieldText(QStringLiteral("操作人员")));
    } catch (const db::Error& e) {
        ui::error(e.text());
    }
    accept();
}
