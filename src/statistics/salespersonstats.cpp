/*
 * Runs a statistics window whose lists, columns and captions come from its setup, on three pages:
 * documents above their lines, a product summary with or without lines below it, and all lines.
 * PrepareStatistics() opens and binds the lists, BitBtn1Click() reads them for the chosen period
 * and salesperson, and a find only changes filters on the lists already read. Row changes in an
 * upper list refresh the lower one, with shownDocument_ and shownProduct_ remembering what it
 * holds to spare repeated readings. Leaving by the button or by reject() closes the lists.
 */
#include "statistics/salespersonstats.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/docwindow.h"
#include "db/error.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/exitguard.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"

namespace {

// Parameter values for opening a list when there is no current document, product or period to ask
// for. The date serves as both ends of the period.
const QString kPlaceholder = QStringLiteral("XXXYYYZZZ");
const QString kPlaceholderDate = QStringLiteral("2010-01-01");
const QString kAllPersons = QStringLiteral("所有业务员");
const QString kProductCode = QStringLiteral("商品编号");

// A closed list and an open one without rows both count as having no current row; the refreshes
// and ReprintFrom() ask this before they read a field.
bool hasRow(const db::Dataset& d) { return d.isOpen() && !d.isEmpty(); }

// Closed and given the period; the caller adds its other parameters and opens.
db::Dataset& period(db::Dataset& d, const QString& from, const QString& to) {
    d.close();
    d.param(QStringLiteral("time1"), from).param(QStringLiteral("time2"), to);
    return d;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    return ui::namedButton(caption, QString::fromUtf8(name), parent, ui::kNoAutoDefault);
}

QLabel* redLabel(QWidget* parent, const char* name) {
    auto* l = ui::named(new QLabel(parent), name);
    QPalette red = l->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    l->setPalette(red);
    return l;
}

// An upper grid over its caption, value label and lower grid, split.
QSplitter* splitView(QWidget* parent, QWidget* upper, const QString& caption, QLabel* value, QWidget* lower) {
    // The splitter and the layout take over the widgets they are given, whatever parent those were
    // created with. The stretch factors share height 3 to 2: of 500 spare pixels about 300 go to
    // the upper part.
    auto* s = new QSplitter(Qt::Vertical, parent);
    s->addWidget(upper);
    auto* bottom = new QWidget(s);
    auto* l = new QVBoxLayout(bottom);
    l->setContentsMargins(0, 0, 0, 0);
    l->addLayout(ui::buttonRow({new QLabel(caption, bottom), value, ui::stretch}));
    l->addWidget(lower, 1);
    s->addWidget(bottom);
    s->setStretchFactor(0, 3);
    s->setStretchFactor(1, 2);
    return s;
}

}  // namespace

void FillSalespersonChoices(QComboBox* box) {
    FillChoices(box, QStringLiteral("select [员工姓名] from [员工信息] order by [编号]"));
    // Index 0 stands for everyone, and ChosenPerson() tests for that position. A combo box keeps
    // its current entry when another is inserted before it, so the selection is set back to 0
    // explicitly.
    box->insertItem(0, kAllPersons);
    box->setCurrentIndex(0);
}

// Only builds and connects the widgets; the grids get their lists in PrepareStatistics(), which
// has to run before the window is of use.
SalespersonStatsForm::SalespersonStatsForm(const SalespersonStatsSetup& setup, QWidget* parent)
    : QDialog(parent), setup_(setup) {
    setWindowTitle(setup_.caption);
    setFixedSize(setup_.size);

    auto* statistics = new QWidget(this);
    DateEdit1 = ui::named(new ui::DateEdit(statistics), "DateEdit1");
    DateEdit2 = ui::named(new ui::DateEdit(statistics), "DateEdit2");
    ComboBox1 = ui::named(new QComboBox(statistics), "ComboBox1");
    BitBtn1 = button(statistics, "BitBtn1", setup_.queryCaption);
    SpeedButton1 = button(statistics, "SpeedButton1", setup_.findCaption);
    SpeedButton2 = button(statistics, "SpeedButton2", QStringLiteral("查看单据"));
    SpeedButton3 = button(statistics, "SpeedButton3", QStringLiteral("打印"));
    SpeedButton4 = button(statistics, "SpeedButton4", QStringLiteral("退出"));
    PageControl2 = ui::named(new QTabWidget(statistics), "PageControl2");
    DBGrid1 = ui::documentGrid(PageControl2, "DBGrid1");
    DBGrid2 = ui::documentGrid(PageControl2, "DBGrid2");
    DBGrid3 = ui::documentGrid(PageControl2, "DBGrid3");
    DBGrid5 = ui::documentGrid(PageControl2, "DBGrid5");
    Label4 = redLabel(statistics, "Label4");
    DBGrid1->setColourRule(PaintRowByDocType(setup_.colouring));

    PageControl2->addTab(splitView(PageControl2, DBGrid1, QStringLiteral("单据的详细信息："), Label4, DBGrid2),
                         setup_.pages[0]);
    // DBGrid4 and Label6 exist only when the setup has a productLines list. Code that touches them
    // must first test the pointer or setup_.productLines.
    if (setup_.productLines) {
        DBGrid4 = ui::documentGrid(PageControl2, "DBGrid4");
        Label6 = redLabel(statistics, "Label6");
        PageControl2->addTab(splitView(PageControl2, DBGrid3, setup_.productCaption, Label6, DBGrid4), setup_.pages[1]);
    } else {
        PageControl2->addTab(DBGrid3, setup_.pages[1]);
    }
    PageControl2->addTab(DBGrid5, setup_.pages[2]);
    // a document number shows whole in every list that carries one
    for (ui::DataGrid* g : {DBGrid1, DBGrid3, DBGrid4, DBGrid5})
        if (g)
            for (const QString& column : {QStringLiteral("单据号"), QStringLiteral("单号")}) g->setColumnFitsValues(column);

    auto* layout = new QVBoxLayout(statistics);
    layout->addLayout(ui::buttonRow({SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, ui::stretch}));
    layout->addLayout(ui::buttonRow({new QLabel(setup_.periodCaption, statistics), DateEdit1,
                                     new QLabel(QStringLiteral("至"), statistics), DateEdit2,
                                     new QLabel(QStringLiteral("业务员名称："), statistics), ComboBox1, BitBtn1,
                                     ui::stretch}));
    layout->addWidget(PageControl2, 1);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    // Without an outer page PageControl1 and TabSheet2 are not created, which is why
    // PrepareStatistics() tests PageControl1. With one, the whole statistics widget becomes its
    // first tab and TabSheet2 an empty second one.
    if (setup_.outerPage.isEmpty()) {
        outer->addWidget(statistics);
    } else {
        PageControl1 = ui::named(new QTabWidget(this), "PageControl1");
        TabSheet2 = ui::named(new QWidget(PageControl1), "TabSheet2");
        PageControl1->addTab(statistics, setup_.outerPage);
        PageControl1->addTab(TabSheet2, setup_.secondPage);
        outer->addWidget(PageControl1);
    }

    ui::on(BitBtn1, &QPushButton::clicked, this, &SalespersonStatsForm::BitBtn1Click);
    ui::on(SpeedButton1, &QPushButton::clicked, this, &SalespersonStatsForm::SpeedButton1Click);
    ui::on(SpeedButton2, &QPushButton::clicked, this, &SalespersonStatsForm::SpeedButton2Click);
    ui::on(SpeedButton3, &QPushButton::clicked, this, &SalespersonStatsForm::SpeedButton3Click);
    ui::on(SpeedButton4, &QPushButton::clicked, this, &SalespersonStatsForm::SpeedButton4Click);
    // The cell's coordinates are ignored: ReprintFrom() reads the list's current row, so the
    // double-clicked row has to be the current one.
    ui::on(DBGrid1, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { ReprintFrom(&ds(setup_.documents)); });
    if (DBGrid4)
        ui::on(DBGrid4, &ui::DataGrid::cellDoubleClicked, this,
               [this](int, int) { ReprintFrom(&ds(setup_.productLines)); });
    ui::on(DBGrid5, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { ReprintFrom(&ds(setup_.allLines)); });
    FollowCurrentRows();
    ui::ExitGuard::install(this, [this] { SpeedButton4Click(); });
}

// The captions and lower grids follow the current document and product however the row moves: a click,
// the keys, a filter or a new reading.
void SalespersonStatsForm::FollowCurrentRows() {
    ui::on(&ds(setup_.documents), &db::Dataset::currentChanged, this, [this](int) {
        // A signal from a closed list is ignored; refreshing then would run a reading with
        // kPlaceholder merely to empty the lower grid.
        if (ds(setup_.documents).isOpen()) RefreshDocumentLines();
    });
    if (!setup_.productLines) return;
    for (SalespersonStatsSetup::List list : {setup_.summary, setup_.personSummary})
        ui::on(&ds(list), &db::Dataset::currentChanged, this, [this, list](int) {
            // Both summaries are connected for the window's whole life, but only the one DBGrid3
            // shows may move the product lines. The list is captured by value because the loop
            // variable ends before a signal arrives.
            if (&ShownSummary() == &ds(list) && ds(list).isOpen()) RefreshProductLines();
        });
}

void SalespersonStatsForm::Bind(ui::DataGrid* grid, db::Dataset& d) {
    if (grid->dataset() != &d) grid->setDataset(&d);
}

void SalespersonStatsForm::LayOut(ui::DataGrid* grid, const SalespersonStatsSetup::Widths& widths) {
    for (const auto& [column, width] : widths) grid->setColumnWidth(column, width);
}

// Puts the window into its starting state: everyone chosen and the period from the first of the
// current month to today, so on 17 May it runs from 1 to 17 May. The lists are opened with the
// placeholder values, which lets the grids be bound and laid out before BitBtn1Click() makes the
// first real reading.
void SalespersonStatsForm::PrepareStatistics() {
    FillSalespersonChoices(ComboBox1);
    const QDate today = QDate::currentDate();
    DateEdit1->setDate(QDate(today.year(), today.month(), 1));
    DateEdit2->setDate(today);
    Label4->clear();
    if (Label6) Label6->clear();
    shownDocument_.clear();
    shownProduct_.clear();
    for (SalespersonStatsSetup::List list : {setup_.documents, setup_.allLines}) {
        // A filter left by an earlier query or find would go on narrowing the reopened list.
        ds(list).clearFilter();
        period(ds(list), kPlaceholderDate, kPlaceholderDate).open();
    }
    ds(setup_.lines).close();
    ds(setup_.lines).param(QStringLiteral("djh"), kPlaceholder).open();
    // Stays closed until a query names a salesperson, whom it needs as its jbr parameter.
    ds(setup_.personSummary).close();
    period(ds(setup_.summary), kPlaceholderDate, kPlaceholderDate).open();
    if (setup_.productLines) {
        ds(setup_.productLines).clearFilter();
        period(ds(setup_.productLines), kPlaceholderDate, kPlaceholderDate)
            .param(QStringLiteral("spbh"), kPlaceholder)
            .open();
        Bind(DBGrid4, ds(setup_.productLines));
        LayOut(DBGrid4, setup_.widths[3]);
    }
    Bind(DBGrid1, ds(setup_.documents));
    Bind(DBGrid2, ds(setup_.lines));
    // Also takes DBGrid3 back from the single salesperson's summary, so that ShownSummary()
    // answers with the general one again.
    Bind(DBGrid3, ds(setup_.summary));
    Bind(DBGrid5, ds(setup_.allLines));
    for (const QString& c : setup_.hiddenDocumentColumns) DBGrid1->setColumnHidden(c);
    for (const QString& c : setup_.hiddenLineColumns) DBGrid2->setColumnHidden(c);
    // The widths are indexed by list: 0 documents, 1 their lines, 2 either summary, 3 product
    // lines, 4 all lines. Index 3 is used only when there is a productLines list.
    LayOut(DBGrid1, setup_.widths[0]);
    LayOut(DBGrid2, setup_.widths[1]);
    LayOut(DBGrid3, setup_.widths[2]);
    LayOut(DBGrid5, setup_.widths[4]);
    PrepareMore();
    PageControl2->setCurrentIndex(0);
    if (PageControl1) PageControl1->setCurrentIndex(0);
}

QString SalespersonStatsForm::ChosenPerson() const {
    // Empty text means everyone, both for the first entry and for a box without a selection.
    return ComboBox1->currentIndex() > 0 ? ComboBox1->currentText().trimmed() : QString();
}

QString SalespersonStatsForm::PeriodHeading() const {
    return QStringLiteral("查询日期：") + DateEdit1->dateText() + QStringLiteral("至") + DateEdit2->dateText();
}

// Documents and all lines are read for the whole period and narrowed by a filter. The summary
// takes the salesperson as a query parameter instead, so it has a second dataset for that case.
void SalespersonStatsForm::BitBtn1Click() {
    const QString person = ChosenPerson();
    const QString from = DateEdit1->dateText(), to = DateEdit2->dateText();
    ui::BusyCursor busy;
    // filters set before the reading, so each grid fills once
    db::Dataset& documents = ds(setup_.documents);
    // An empty Filter replaces whatever a find left behind, so a query for everyone drops the
    // find's terms too.
    period(documents, from, to).setFilter(person.isEmpty() ? db::Filter() : db::equals(setup_.personColumn, person));
    // Forgotten before opening: if the same document came up as current again,
    // RefreshDocumentLines() would otherwise keep the lines of the earlier reading.
    shownDocument_.clear();
    documents.open();
    // Covers an opening that signals no row change. If a signal has already fetched the current
    // document's lines, the number matches and this call reads nothing more.
    RefreshDocumentLines();

    db::Dataset& summary = ds(person.isEmpty() ? setup_.summary : setup_.personSummary);
    period(summary, from, to);
    if (!person.isEmpty()) summary.param(QStringLiteral("jbr"), person);
    shownProduct_.clear();
    // Bound before opening, because ShownSummary() goes by the grid's dataset; a row change
    // signalled during open() would otherwise be taken for the hidden summary's and ignored.
    Bind(DBGrid3, summary);
    summary.open();
    // Applied again because DBGrid3 may just have changed to the other summary.
    LayOut(DBGrid3, setup_.widths[2]);
    RefreshProductLines();

    db::Dataset& lines = ds(setup_.allLines);
    period(lines, from, to).setFilter(person.isEmpty() ? db::Filter() : db::equals(setup_.lineHandlerColumn, person));
    lines.open();
}

// The label is rewritten at each call, while the lines are read again only when the current
// document's number has changed.
void SalespersonStatsForm::RefreshDocumentLines() {
    db::Dataset& documents = ds(setup_.documents);
    const bool any = hasRow(documents);
    const QString number = any ? documents.fieldText(setup_.numberColumn) : QString();
    Label4->setText(any ? number + QStringLiteral("  ") + documents.fieldText(setup_.personColumn) +
                              QStringLiteral("  ") + documents.fieldText(setup_.partyColumn)
                        : QString());
    db::Dataset& lines = ds(setup_.lines);
    // The test of any matters after a query without results: number and the cleared shownDocument_
    // are then both empty and equal, yet the old lines still have to give way to the placeholder
    // reading.
    if (lines.isOpen() && number == shownDocument_ && any) return;
    shownDocument_ = number;
    lines.close();
    lines.param(QStringLiteral("djh"), any ? number : kPlaceholder).open();
}

// The current product's lines in the period as the date fields now stand, narrowed to the chosen
// salesperson when the summary is the one salesperson's.
void SalespersonStatsForm::RefreshProductLines() {
    if (!setup_.productLines) return;
    db::Dataset& summary = ShownSummary();
    const bool any = hasRow(summary);
    const QString code = any ? summary.fieldText(kProductCode) : QString();
    Label6->setText(any ? summary.fieldText(QStringLiteral("商品名称")) : QString());
    // Decided by the summary on display, not by the combo box, whose choice may have changed since
    // the last query.
    const bool one = &summary == &ds(setup_.personSummary);
    const QString person = one ? ComboBox1->currentText().trimmed() : QString();
    db::Dataset& lines = ds(setup_.productLines);
    // QChar(0) keeps code and salesperson apart: A1 with 2B and A12 with B would both join to
    // A12B. The dates belong to the key because the same product needs a new reading once a date
    // field changes.
    const QString key = code + QChar(0) + person + QChar(0) + DateEdit1->dateText() + DateEdit2->dateText();
    if (lines.isOpen() && any && key == shownProduct_) return;
    shownProduct_ = key;
    period(lines, DateEdit1->dateText(), DateEdit2->dateText());
    // For the general summary the empty filter removes the salesperson set by an earlier call.
    lines.setFilter(one ? db::equals(setup_.personColumn, person) : db::Filter());
    lines.param(QStringLiteral("spbh"), any ? code : kPlaceholder).open();
}

// DBGrid3's dataset is the only record of which summary is on display. If it is not the single
// salesperson's, the general one is returned.
db::Dataset& SalespersonStatsForm::ShownSummary() {
    db::Dataset& one = ds(setup_.personSummary);
    return DBGrid3->dataset() == &one ? one : ds(setup_.summary);
}

SalespersonStatsForm::Page SalespersonStatsForm::CurrentPage() const {
    // The cast needs the Page enumerators to follow the order in which the constructor adds the
    // tabs: documents, summary, all lines.
    return Page(PageControl2->currentIndex());
}

db::Dataset* SalespersonStatsForm::PageDocuments(Page page) {
    switch (page) {
    case Documents: return &ds(setup_.documents);
    // a summary row names no document; its lower grid's rows do
    case Summary: return setup_.productLines ? &ds(setup_.productLines) : nullptr;
    case Lines: return &ds(setup_.allLines);
    }
    return nullptr;
}

// Does nothing without a list, a current row or a number. The number's column has one name in the
// documents list and another in the lists of lines, hence the choice by address.
void SalespersonStatsForm::ReprintFrom(db::Dataset* list) {
    if (!list || !hasRow(*list)) return;
    const QString column = list == &ds(setup_.documents) ? setup_.numberColumn : setup_.lineNumberColumn;
    const QString number = list->fieldText(column).trimmed();
    if (number.isEmpty()) return;
    setup_.reprint(number);
}

void SalespersonStatsForm::SpeedButton1Click() {
    const auto terms = RunFind();
    // A cancelled find leaves the present filters alone; an accepted one without terms replaces
    // them with empty ones.
    if (terms) ApplyFind(*terms);
}

void SalespersonStatsForm::SpeedButton2Click() { ReprintFrom(PageDocuments(CurrentPage())); }

void SalespersonStatsForm::SpeedButton3Click() {
    const Page page = CurrentPage();
    // Prints the upper list of the page, so on the summary page the summary itself, whereas
    // SpeedButton2Click() works there from the product lines.
    const db::Dataset& rows =
        page == Documents ? ds(setup_.documents) : page == Summary ? ShownSummary() : ds(setup_.allLines);
    if (!rows.isOpen()) return;
    PrintPage(page, rows);
}

void SalespersonStatsForm::SpeedButton4Click() {
    // accept() does not pass through reject(), so the lists are closed here as well.
    CloseDatasets();
    accept();
}

// Esc and the close box of a QDialog end in reject(), so they too release the lists.
void SalespersonStatsForm::reject() {
    CloseDatasets();
    QDialog::reject();
}

void SalespersonStatsForm::CloseDatasets() {
    for (SalespersonStatsSetup::List list :
         {setup_.documents, setup_.allLines, setup_.summary, setup_.personSummary, setup_.lines}) {
        ds(list).clearFilter();
        ds(list).close();
    }
    if (setup_.productLines) {
        ds(setup_.productLines).clearFilter();
        ds(setup_.productLines).close();
    }
    shownDocument_.clear();
    shownProduct_.clear();
    CloseMore();
}

// Starts from an empty filter and joins a condition for each term given, so type 0 and empty texts
// restrict nothing. The party matches on a part of its name, warehouse and salesperson on the
// whole. Type 3 tests the payment column, types 1 and 2 the kind column.
db::Filter SalespersonStatsForm::DocumentFilter(const SalespersonFindTerms& t) const {
    db::Filter f;
    if (!t.party.isEmpty()) f = f && db::contains(setup_.partyColumn, t.party);
    if (!t.warehouse.isEmpty()) f = f && db::equals(setup_.warehouseColumn, t.warehouse);
    if (!t.person.isEmpty()) f = f && db::equals(setup_.personColumn, t.person);
    if (t.type == 1) f = f && db::equals(setup_.kindColumn, setup_.firstKind);
    if (t.type == 2) f = f && db::equals(setup_.kindColumn, setup_.secondKind);
    if (t.type == 3) f = f && db::equals(setup_.paymentColumn, setup_.paymentKind);
    return f;
}

// Lines are told apart by the sign of their quantity: 5 and 0 pass for type 1, -5 for type 2.
db::Filter SalespersonStatsForm::LineFilter(const SalespersonFindTerms& t) const {
    const QString quantity = QStringLiteral("数量");
    db::Filter f;
    if (!t.party.isEmpty()) f = f && db::contains(setup_.linePartyColumn, t.party);
    if (!t.warehouse.isEmpty()) f = f && db::equals(setup_.lineWarehouseColumn, t.warehouse);
    if (!t.person.isEmpty()) f = f && db::equals(setup_.lineHandlerColumn, t.person);
    if (t.type == 1) f = f && db::greaterOrEqual(quantity, 0);
    if (t.type == 2) f = f && db::less(quantity, 0);
    // payments have no lines
    if (t.type == 3) f = f && db::equals(kProductCode, kPlaceholder);
    return f;
}

// Narrows the rows of the last reading and leaves period and summary page as they are. The new
// filter replaces the query's salesperson filter, so a find for everyone after a query for one
// person shows all documents of the period.
void SalespersonStatsForm::ApplyFind(const SalespersonFindTerms& terms) {
    ds(setup_.documents).setFilter(DocumentFilter(terms));
    ds(setup_.allLines).setFilter(LineFilter(terms));
    // Empties the label and the lines when the filter leaves no document, even if no row change is
    // signalled.
    RefreshDocumentLines();
}
