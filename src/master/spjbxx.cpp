/*
 * Shows one of four small vocabularies in a modal list and hands the outcome back to the choice
 * box it was opened for. The kind number drives it: it selects the table name, the entry label and
 * the data module's dataset, which the entry dialog also appends to. Open() reloads that dataset
 * and records the kind, and the buttons and clicks then work on it. The list is left through
 * leave(), which closes the dataset before BasicListTargets() delivers the closing. The free
 * functions fill such boxes and select in them without the window.
 */
#include "master/spjbxx.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/korvexsDM.h"
#include "db/dataset.h"
#include "db/error.h"
#include "master/spjbxxs.h"
#include "master/spxxszs.h"
#include "ui/datagrid.h"
#include "ui/forms.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"
#include "ui/slotguard.h"

namespace {

struct KindTexts {
    QString table;    // also the value column and the list's caption
    QString label;    // of the entry dialog
};

const KindTexts* kindTexts(int listKind) {
    // The order must follow BasicListKind, because the kind less one is the index: kUnitList is 2
    // and takes kinds[1], 单位.
    static const KindTexts kinds[] = {
        {QStringLiteral("规格型号"), QStringLiteral("规格型号：")},
        {QStringLiteral("单位"), QStringLiteral("单    位：")},
        {QStringLiteral("颜色"), QStringLiteral("颜    色：")},
        {QStringLiteral("付款方式"), QStringLiteral("付款方式：")},
    };
    if (listKind < kSpecificationList || listKind > kPaymentMethodList) return nullptr;
    return &kinds[listKind - 1];
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    return ui::namedButton(caption, QString::fromLatin1(name), parent, ui::kNoAutoDefault | ui::kFlat);
}

}  // namespace

QString BasicListTable(int listKind) {
    const KindTexts* k = kindTexts(listKind);
    return k ? k->table : QString();
}

QString BasicListEntryLabel(int listKind) {
    const KindTexts* k = kindTexts(listKind);
    return k ? k->label : QString();
}

db::Dataset* BasicListDataset(int listKind) {
    auto& dm = korvexsDMForm();
    switch (listKind) {
    case kSpecificationList: return &dm.ADODS_ggxh;
    case kUnitList: return &dm.ADODS_dw;
    case kColourList: return &dm.ADODS_ys;
    case kPaymentMethodList: return &dm.ADODS_fkfs;
    default: return nullptr;
    }
}

void FillBasicListBox(QComboBox* box, int listKind) {
    box->clear();
    if (box->isEditable()) box->setEditText(QString());
    const QString table = BasicListTable(listKind);
    if (table.isEmpty()) return;
    // The name comes from the fixed kind table above, never from input.
    db::Dataset& list = korvexsDMForm().ADODS_list;
    // ADODS_list is reused for each kind, so an earlier query is closed before its text is
    // replaced.
    list.close();
    // arg() replaces both %1 marks, so kind 2 reads "select [单位] from [单位]".
    list.setSql(QStringLiteral("select [%1] from [%1]").arg(table));
    list.open();
    for (list.first(); !list.eof(); list.next()) box->addItem(list.field(0).toString());
    list.close();
    // Qt makes the first item added to an empty box current; this takes that selection away again.
    box->setCurrentIndex(-1);
    if (box->isEditable()) box->setEditText(QString());
}

void SelectBasicListValue(QComboBox* box, const QString& value) {
    // findText matches the whole text and its case by default. An empty value is not looked up at
    // all and means no selection.
    const int i = value.isEmpty() ? -1 : box->findText(value);
    box->setCurrentIndex(i);
    if (i < 0 && box->isEditable()) box->setEditText(QString());
}

// The registry is built once, on the first call, and later callers add to that same object. The
// edit window is fetched inside the callback, so only when a closing is delivered.
ui::HandBack<const BasicListClosing&>& BasicListTargets() {
    static ui::HandBack<const BasicListClosing&> targets = [] {
        ui::HandBack<const BasicListClosing&> t(QStringLiteral("TspjbxxForm"));
        // The product edit window's 规格型号, unit and colour boxes.
        for (int kind : {kSpecificationList, kUnitList, kColourList})
            t.add(kind, [](const BasicListClosing& c) {
                forms::get<TspxxszsForm>().RefillListBox(c.listKind, c.chosen, c.select);
            });
        return t;
    }();
    return targets;
}

void OpenBasicList(int listKind) { forms::get<TspjbxxForm>().Open(listKind); }

TspjbxxForm::TspjbxxForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("spjbxxForm"));
    setWindowTitle(QStringLiteral("商品基本信息"));
    // No close box: the list is left through its buttons, so the caller's box is always refilled.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    SpeedButton1 = button(this, "SpeedButton1", QStringLiteral("增加"));
    SpeedButton2 = button(this, "SpeedButton2", QStringLiteral("删除"));
    SpeedButton3 = button(this, "SpeedButton3", QStringLiteral("确定"));
    SpeedButton4 = button(this, "SpeedButton4", QStringLiteral("退出"));
    DBGrid1 = new ui::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setRowSelect(true);
    DBGrid1->setReadOnly(true);
    DBGrid1->setTitlesCentred(true);

    auto* tools = new QHBoxLayout;
    for (QPushButton* b : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4}) tools->addWidget(b);
    tools->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(DBGrid1, 1);
    resize(260, 320);

    ui::on(SpeedButton1, &QPushButton::clicked, this, &TspjbxxForm::SpeedButton1Click);
    ui::on(SpeedButton2, &QPushButton::clicked, this, &TspjbxxForm::SpeedButton2Click);
    ui::on(SpeedButton3, &QPushButton::clicked, this, &TspjbxxForm::SpeedButton3Click);
    ui::on(SpeedButton4, &QPushButton::clicked, this, &TspjbxxForm::SpeedButton4Click);
    ui::on(DBGrid1, &ui::DataGrid::cellClicked, this, [this](int, int) { DBGrid1CellClick(); });
    ui::on(DBGrid1, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { SpeedButton3Click(); });
}

db::Dataset* TspjbxxForm::dataset() const { return BasicListDataset(ListKind); }

void TspjbxxForm::Open(int listKind) {
    db::Dataset* ds = BasicListDataset(listKind);
    if (!ds) return;
    try {
        // Closing first makes open() read the table afresh. If this fails, ListKind and the last
        // choice stay as they were and nothing is shown.
        ds->close();
        ds->open();
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    }
    DBGrid1->setDataset(ds);
    DBGrid1->clearColumnLayout();
    // Column 0 is hidden and column 1 holds the value, the same field that DBGrid1CellClick reads
    // and the entry dialog writes.
    DBGrid1->setColumnHidden(0);
    DBGrid1->setColumnWidth(1, 216);
    // dataset() depends on this, so it must be set before the list is shown.
    ListKind = listKind;
    // A row clicked in an earlier opening, maybe of another list, is no choice in this one.
    ChosenListValue.clear();
    setWindowTitle(BasicListTable(listKind));
    ui::showModal(this);
}

void TspjbxxForm::SpeedButton1Click() {
    auto& entry = forms::get<TspjbxxsForm>();
    entry.SetKind(ListKind);
    entry.Edit1->clear();
    // SetKind changes only the label and caption; this field decides which dataset the entry is
    // appended to.
    entry.ListKind = ListKind;
    entry.Edit1->setFocus();   // the name is typed at once, whichever button the last entry was closed with
    ui::showModal(&entry);
}

void TspjbxxForm::SpeedButton2Click() {
    db::Dataset* ds = dataset();
    if (!ds || !ds->isOpen() || ds->isEmpty()) return;
    try {
        ds->remove();
    } catch (const db::Error& e) {
        ui::error(e.text());
    }
}

void TspjbxxForm::DBGrid1CellClick() {
    ChosenListValue.clear();
    db::Dataset* ds = dataset();
    if (!ds || !ds->isOpen() || ds->isEmpty()) return;
    ChosenListValue = ds->field(1).toString();
}

// Posts a pending row, closes the dataset, delivers, and only then ends the dialog, so the
// caller's box is refilled before the modal call returns. A failed post is shown but does not keep
// the list open.
void TspjbxxForm::leave(bool select) {
    if (db::Dataset* ds = dataset()) {
        try {
            if (ds->state() == db::Dataset::State::Edit || ds->state() == db::Dataset::State::Insert) ds->post();
        } catch (const db::Error& e) {
            ui::error(e.text());
        }
        ds->close();
    }
    BasicListTargets().deliver(ListKind, BasicListClosing{ListKind, ChosenListValue, select});
    QDialog::done(select ? Accepted : Rejected);
}

void TspjbxxForm::SpeedButton3Click() { leave(true); }

void TspjbxxForm::SpeedButton4Click() { leave(false); }

// QDialog calls this for Esc. leave() ends with QDialog::done, not reject(), so it does not come
// back here.
void TspjbxxForm::reject() { leave(false); }
