/*
 * Edits one dated entry of an employee's log. The caller sets IsNew, LogEmployeeName and, for a
 * change, EditRecordId; 确定 then checks the text, writes the row, reopens the shared log query and
 * accepts. An empty text or a failed write leaves the dialog open with the input intact. 取消 and
 * the exit guard take one path, which rejects without writing.
 */
#include "relations/ywyrz.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/korvexsDM.h"
#include "db/error.h"
#include "relations/relationbook.h"
#include "ui/dateedit.h"
#include "ui/enterastab.h"
#include "ui/exitguard.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"

TywyrzForm::TywyrzForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ywyrzForm"));
    setWindowTitle(QStringLiteral("业务员日志"));
    setFixedSize(380, 300);
    DateTimePicker1 = ui::named(new ui::DateEdit(this), "DateTimePicker1");
    auto* group = new QGroupBox(QStringLiteral("日志内容"), this);
    Memo1 = ui::named(new QPlainTextEdit(group), "Memo1");
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    (new QVBoxLayout(group))->addWidget(Memo1);
    BitBtn1 = ui::namedButton(QStringLiteral("确定"), QStringLiteral("BitBtn1"), this, ui::kNoAutoDefault);
    BitBtn2 = ui::namedButton(QStringLiteral("取消"), QStringLiteral("BitBtn2"), this, ui::kNoAutoDefault);

    auto* fields = new QGridLayout;
    ui::addFieldRow(fields, QStringLiteral("日志日期："), DateTimePicker1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(group, 1);
    layout->addLayout(ui::okCancelRow(BitBtn1, BitBtn2));

    ui::on(BitBtn1, &QPushButton::clicked, this, &TywyrzForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &TywyrzForm::BitBtn2Click);
    // Memo1 is exempt so that Enter can still break lines inside the log text.
    ui::EnterAsTab::install(this)->exempt(Memo1);
    ui::ExitGuard::install(this, [this] { BitBtn2Click(); });
}

void TywyrzForm::BitBtn1Click() {
    // Text of blanks and line breaks alone counts as empty, and the trimmed form is what gets
    // stored.
    const QString content = Memo1->toPlainText().trimmed();
    if (content.isEmpty()) {
        ui::refuse(Memo1, QStringLiteral("日志内容不能为空！"));
        return;
    }
    auto& dm = korvexsDMForm();
    const relationbook::EmployeeLogEntry e{DateTimePicker1->dateText(), content};
    try {
        // Any value but 1 updates the row EditRecordId names; the employee's name goes only into
        // an insert.
        if (IsNew == 1)
            relationbook::InsertEmployeeLog(dm.mainADOC, LogEmployeeName, e);
        else
            relationbook::UpdateEmployeeLog(dm.mainADOC, EditRecordId, e);
    } catch (const db::Error& err) {
        ui::error(err.text());
        return;
    }
    // The name is needed after a change too: it selects whose log is read again.
    dm.ADOQ_ygrz.close();
    dm.ADOQ_ygrz.param(QStringLiteral("ygxm"), LogEmployeeName).open();
    accept();
}

void TywyrzForm::BitBtn2Click() { reject(); }
