/*
 * Edits one contact-log row in a small modal dialog. The caller sets IsNew, PartySide,
 * LogPartyName and, for a change, EditRecordId, and fills the fields; the OK handler then checks
 * the handler name, inserts or updates through relationbook, and reopens the side's log dataset
 * before accepting. A window whose grid is bound to that dataset shows the new rows with no
 * further call.
 */
#include "relations/lxjl.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/korvexsDM.h"
#include "db/error.h"
#include "relations/relationbook.h"
#include "relations/relationsside.h"
#include "ui/dateedit.h"
#include "ui/enterastab.h"
#include "ui/exitguard.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"

TlxjlForm::TlxjlForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("lxjlForm"));
    setWindowTitle(QStringLiteral("联系记录"));
    setFixedSize(380, 300);
    DateTimePicker1 = ui::named(new ui::DateEdit(this), "DateTimePicker1");
    ComboBox1 = ui::named(new QComboBox(this), "ComboBox1");
    auto* group = new QGroupBox(QStringLiteral("联系内容"), this);
    Memo1 = ui::named(new QPlainTextEdit(group), "Memo1");
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setTabChangesFocus(true);   // Tab leaves the memo; Enter still starts a new line
    (new QVBoxLayout(group))->addWidget(Memo1);
    BitBtn1 = ui::namedButton(QStringLiteral("确定"), QStringLiteral("BitBtn1"), this, ui::kNoAutoDefault);
    BitBtn2 = ui::namedButton(QStringLiteral("取消"), QStringLiteral("BitBtn2"), this, ui::kNoAutoDefault);

    auto* fields = new QGridLayout;
    ui::addFieldRow(fields, QStringLiteral("联系时间："), DateTimePicker1);
    ui::addFieldRow(fields, QStringLiteral("经 办 人："), ComboBox1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(group, 1);
    layout->addLayout(ui::okCancelRow(BitBtn1, BitBtn2));

    ui::on(BitBtn1, &QPushButton::clicked, this, &TlxjlForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &TlxjlForm::BitBtn2Click);
    ui::EnterAsTab::install(this)->exempt(Memo1);
    ui::ExitGuard::install(this, [this] { BitBtn2Click(); });
}

// A refusal or a database error returns before accept(), so the dialog stays open with what was
// typed.
void TlxjlForm::BitBtn1Click() {
    const QString handler = ComboBox1->currentText().trimmed();
    if (handler.isEmpty()) {
        ui::refuse(ComboBox1, QStringLiteral("经办人不能为空！"));
        return;
    }
    // A PartySide other than 2 counts as the supplier side, 0 included, so a caller for customers
    // has to set it.
    const RelationsSide& side = PartySide == 2 ? RelationsSide::Customer() : RelationsSide::Supplier();
    auto& dm = korvexsDMForm();
    const relationbook::LogEntry e{DateTimePicker1->dateText(), Memo1->toPlainText().trimmed(), handler};
    try {
        if (IsNew == 1)
            relationbook::InsertLogEntry(dm.mainADOC, side, LogPartyName, e);
        else
            relationbook::UpdateLogEntry(dm.mainADOC, side, EditRecordId, e);
    } catch (const db::Error& err) {
        ui::error(err.text());
        return;
    }
    // Closed first and opened again with LogPartyName, because the query reads its rows for the
    // party given at open; this runs only after a successful write.
    auto& log = side.log();
    log.close();
    log.param(side.logParam, LogPartyName).open();
    accept();
}

void TlxjlForm::BitBtn2Click() { reject(); }
