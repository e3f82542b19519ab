/*
 * Lets the operator search a party list, choose a row and pass it to whoever opened the picker.
 * TryPrepareList opens the full list, each change of the search text rebuilds the filter, and a
 * choice is delivered before Leave closes the dataset. The add and change buttons open an edit
 * window that is told a caller code. The trading-party variant delivers a name through a HandBack
 * table, keyed by the code given when it was opened.
 */
#include "master/partypicker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dialogtexts.h"
#include "data/korvexsDM.h"
#include "db/dataset.h"
#include "db/error.h"
#include "master/partyedit.h"
#include "ui/datagrid.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/typingfocus.h"

PartyPickerForm::PartyPickerForm(Setup setup, QWidget* parent) : QDialog(parent), setup_(std::move(setup)) {
    setWindowTitle(setup_.title);

    Label1 = new QLabel(setup_.searchLabel, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Label1->setBuddy(Edit1);

    DBGrid1 = new ui::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setRowSelect(true);
    DBGrid1->setMinimumSize(560, 300);

    BitBtn1 = ui::namedButton(setup_.newCaption, QStringLiteral("BitBtn1"), this);
    BitBtn2 = ui::namedButton(QStringLiteral("修改"), QStringLiteral("BitBtn2"), this);
    BitBtn3 = ui::namedButton(QStringLiteral("确定"), QStringLiteral("BitBtn3"), this);
    BitBtn4 = ui::namedButton(QStringLiteral("退出"), QStringLiteral("BitBtn4"), this);
    // Push buttons in a QDialog are auto-default, so Enter in the search field would also click
    // one of them. With that off, Enter only runs BitBtn3Click through returnPressed.
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4}) b->setAutoDefault(false);

    auto* search = new QHBoxLayout;
    search->addWidget(Label1);
    search->addWidget(Edit1, 1);
    auto* buttons = ui::buttonRow({BitBtn1, BitBtn2, ui::stretch, BitBtn3, BitBtn4});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(buttons);

    ui::on(Edit1, &QLineEdit::textChanged, this, &PartyPickerForm::Edit1Change);
    ui::on(Edit1, &QLineEdit::returnPressed, this, &PartyPickerForm::BitBtn3Click);   // the row the search found
    ui::on(BitBtn1, &QPushButton::clicked, this, &PartyPickerForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &PartyPickerForm::BitBtn2Click);
    ui::on(BitBtn3, &QPushButton::clicked, this, &PartyPickerForm::BitBtn3Click);
    ui::on(BitBtn4, &QPushButton::clicked, this, &PartyPickerForm::BitBtn4Click);
    ui::on(DBGrid1, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { DBGrid1DblClick(); });

    dialogs::fixDialogFrame(*this);
}

db::Dataset& PartyPickerForm::dataset() const { return setup_.dataset(); }

bool PartyPickerForm::hasCurrentRow() const {
    const db::Dataset& ds = dataset();
    return ds.isOpen() && !ds.isEmpty();
}

qint64 PartyPickerForm::currentId() const { return dataset().field(QStringLiteral("编号")).toLongLong(); }

void PartyPickerForm::PrepareList() {
    db::Dataset& ds = dataset();
    // The filter goes before the list is shown, so the picker starts with all rows. A dataset that
    // is already open is used as it stands, not read again.
    ds.clearFilter();
    if (!ds.isOpen()) ds.open();
    if (DBGrid1->dataset() != &ds) DBGrid1->setDataset(&ds);
    DBGrid1->setTitlesCentred(true);
    DBGrid1->setColumnHidden(0);
    for (int i = 0; i < int(setup_.widths.size()); ++i) DBGrid1->setColumnWidth(i + 1, setup_.widths[i]);
    // Clearing a non-empty field emits textChanged and so runs FilterPartyList, which for empty
    // text merely removes the filter again.
    Edit1->clear();
    ui::openOn(Edit1);
}

bool PartyPickerForm::TryPrepareList() {
    try {
        PrepareList();
    } catch (const db::Error& e) {
        ui::error(e.text());
        return false;
    }
    return true;
}

void PartyPickerForm::Edit1Change() { FilterPartyList(); }

void PartyPickerForm::FilterPartyList() {
    db::Dataset& ds = dataset();
    // Removing the old filter first means that emptying the search field brings the whole list
    // back through the early return below.
    ds.clearFilter();
    const QString text = Edit1->text().trimmed();
    if (text.isEmpty()) return;
    db::Filter any;
    // Terms are joined with "or", so one matching column is enough: with two search columns and
    // the text "12", a row stays if either column contains 12.
    for (const QString& column : setup_.searchColumns) any = any || db::contains(column, text);
    ds.setFilter(any);
}

void PartyPickerForm::BitBtn3Click() {
    if (!hasCurrentRow()) return;
    // Delivery must come before closing, because it reads the current row and CloseAfterChoice
    // closes the dataset.
    DeliverCurrentRow();
    CloseAfterChoice();
}

void PartyPickerForm::DBGrid1DblClick() { BitBtn3Click(); }

void PartyPickerForm::BitBtn4Click() { Leave(QDialog::Rejected); }

void PartyPickerForm::reject() { Leave(QDialog::Rejected); }

void PartyPickerForm::CloseAfterChoice() { Leave(QDialog::Accepted); }

// Ends with QDialog::done rather than reject(), which is overridden to call Leave and would
// recurse without end.
void PartyPickerForm::Leave(int result) {
    db::Dataset& ds = dataset();
    ds.clearFilter();
    ds.close();
    QDialog::done(result);
}

db::Dataset* PartyPickerForm::ReadCurrentRowAgain(const QString& sql) {
    auto& q = korvexsDMForm().ADODS_list;
    // The reader is shared, so it is closed before it takes new SQL. An empty result is closed
    // here; a found row is returned with the reader still open.
    q.close();
    q.setSql(sql);
    q.param(QStringLiteral("bh"), currentId()).open();
    if (q.isEmpty()) {
        q.close();
        return nullptr;
    }
    return &q;
}

void PartyPickerForm::BitBtn1Click() {
    PartyEditForm& e = setup_.editForm();
    e.PrepareNew();
    // Set after PrepareNew and before the window is shown, so the preparation cannot overwrite the
    // code and the window has it from the start.
    e.PartyEditCallerCode = EditCallerCode();
    ui::showModal(&e);
}

void PartyPickerForm::BitBtn2Click() {
    if (!hasCurrentRow()) return;
    PartyEditForm& e = setup_.editForm();
    try {
        db::Dataset* row = ReadCurrentRowAgain(setup_.rowSql);
        // A row deleted since the list was read ends the action silently, without opening the edit
        // window.
        if (!row) return;
        e.PrepareExisting(*row);
        // The shared reader is released before the modal window runs, so it is not held open while
        // the operator edits.
        row->close();
    } catch (const db::Error& err) {
        ui::error(err.text());
        return;
    }
    e.PartyEditCallerCode = EditCallerCode();
    ui::showModal(&e);
}

// ---- suppliers and customers

TradingPartyPickerForm::TradingPartyPickerForm(Setup setup, ui::HandBack<const QString&>& targets, QWidget* parent)
    : PartyPickerForm(std::move(setup), parent), targets_(targets) {}

void TradingPartyPickerForm::OpenPartyPicker(int callerCode) {
    if (!TryPrepareList()) return;
    // Set only once the list is ready; a failed opening leaves the previous code in place.
    CallerCode = callerCode;
    ui::showModal(this);
}

void TradingPartyPickerForm::DeliverCurrentRow() {
    // Needs at least one search column, since front() on an empty list is undefined.
    targets_.deliver(CallerCode, dataset().fieldText(searchColumns().front()));
}

// Uses the code and name passed in, not CallerCode or the current row, so a caller can hand back a
// party that the list does not have selected.
void TradingPartyPickerForm::HandBackAndClose(int callerCode, const QString& name) {
    targets_.deliver(callerCode, name);
    CloseAfterChoice();
}
