/*
 * Shows a modal search form and turns its entries into a period plus a filter for a document list.
 * OpenFind resets the form and records which caller opened it before showing it. On 确定, Criteria
 * builds the conditions and the setup's targets deliver them under that caller's code.
 * ApplyFindCriteria is the step that reopens a list with them; the dialog itself does not touch a
 * dataset of documents.
 */
#include "purchasing/finddialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/docwindow.h"
#include "db/dataset.h"
#include "db/error.h"
#include "ui/dateedit.h"
#include "ui/enterastab.h"
#include "ui/exitguard.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"

namespace {

const QString kAllWarehouses = QStringLiteral("所有仓库");
const QString kAllOperators = QStringLiteral("所有操作员");

// Refills the box from the query and puts the catch-all entry at index 0, selected. Criteria
// relies on that position: index 0 means no condition, whatever the entry's text.
void fillWithFirst(QComboBox* box, const QString& first, const QString& sql) {
    FillChoices(box, sql);
    box->insertItem(0, first);
    box->setCurrentIndex(0);
}

}  // namespace

// The list is closed first because its period parameters take effect on the next open. An empty
// filter replaces an earlier one, so a search without criteria shows the whole period again.
void ApplyFindCriteria(db::Dataset& list, const FindCriteria& c) {
    list.close();
    list.setFilter(c.filter);   // before the reading: the grid over it fills once
    list.param(QStringLiteral("time1"), c.from).param(QStringLiteral("time2"), c.to).open();
}

FindDialog::FindDialog(const FindDialogSetup& setup, QWidget* parent) : QDialog(parent), setup_(setup) {
    setObjectName(setup_.objectName);
    setWindowTitle(QStringLiteral("查找"));

    Edit1 = ui::named(new QLineEdit(this), "Edit1");
    SpeedButton1 = ui::namedButton(QStringLiteral("..."), QStringLiteral("SpeedButton1"), this, ui::kNoAutoDefault);
    SpeedButton1->setFixedWidth(32);
    DateEdit1 = ui::named(new ui::DateEdit(this), "DateEdit1");
    DateEdit2 = ui::named(new ui::DateEdit(this), "DateEdit2");
    ComboBox1 = ui::named(new QComboBox(this), "ComboBox1");
    ComboBox2 = ui::named(new QComboBox(this), "ComboBox2");
    BitBtn1 = ui::namedButton(QStringLiteral("确定"), QStringLiteral("BitBtn1"), this);
    BitBtn2 = ui::namedButton(QStringLiteral("取消"), QStringLiteral("BitBtn2"), this);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(setup_.partyCaption, this), 0, 0);
    auto* party = new QHBoxLayout;
    party->addWidget(Edit1, 1);
    party->addWidget(SpeedButton1);
    grid->addLayout(party, 0, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("开单日期："), this), 1, 0);
    grid->addWidget(DateEdit1, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("至"), this), 1, 2);
    grid->addWidget(DateEdit2, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("仓库名称："), this), 2, 0);
    grid->addWidget(ComboBox1, 2, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("操 作 员："), this), 3, 0);
    grid->addWidget(ComboBox2, 3, 1, 1, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(ui::okCancelRow(BitBtn1, BitBtn2));

    ui::on(SpeedButton1, &QPushButton::clicked, this, &FindDialog::SpeedButton1Click);
    ui::on(BitBtn1, &QPushButton::clicked, this, &FindDialog::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &FindDialog::BitBtn2Click);
    ui::EnterAsTab::install(this);
    ui::ExitGuard::install(this, [this] { BitBtn2Click(); }, [this] { BitBtn2Click(); });
}

void FindDialog::OpenFind(int code) {
    fillWithFirst(ComboBox1, kAllWarehouses, QStringLiteral("select [仓库名称] from [仓库]"));
    fillWithFirst(ComboBox2, kAllOperators, QStringLiteral("select [操作人员] from [操作人员]"));
    Edit1->clear();
    // Thirty days back, not one calendar month: on 31 March the period starts on 1 March.
    DateEdit1->setDate(QDate::currentDate().addDays(-30));
    DateEdit2->setDate(QDate::currentDate());
    // Must be set before the modal call: 确定 is handled while that call is still running and reads
    // the code to pick the receiver.
    callerCode() = code;
    ui::showModal(this);
}

// Starts from an empty filter and joins one condition per entry that is set. With party text " ab
// " and the third warehouse chosen, the result is party contains "ab" and 仓库名称 equals that
// warehouse; the operator at index 0 adds nothing.
FindCriteria FindDialog::Criteria() const {
    FindCriteria c;
    c.from = DateEdit1->dateText();
    c.to = DateEdit2->dateText();
    const QString t = Edit1->text().trimmed();
    if (!t.isEmpty()) c.filter = c.filter && db::contains(setup_.partyColumn, t);
    if (ComboBox1->currentIndex() > 0)
        c.filter = c.filter && db::equals(QStringLiteral("仓库名称"), ComboBox1->currentText());
    if (ComboBox2->currentIndex() > 0)
        c.filter = c.filter && db::equals(QStringLiteral("操作员"), ComboBox2->currentText());
    return c;
}

void FindDialog::SpeedButton1Click() {
    if (setup_.openPartyPicker) setup_.openPartyPicker();
}

// The dialog closes only after the receiver has taken the criteria. A database error is shown and
// leaves it open with the entries intact, so the operator can change them and try again.
void FindDialog::BitBtn1Click() {
    try {
        setup_.targets().deliver(callerCode(), Criteria());
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    }
    accept();
}

void FindDialog::BitBtn2Click() { reject(); }
