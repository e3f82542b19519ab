/*
 * Runs a modal query over stored documents in three views: documents with their lines, a summary
 * by product with that product's lines, and all lines. The setup names the datasets, columns and
 * captions, so the same code can serve different kinds of document. OpenQuery resets the fields
 * and opens the lists with placeholder values, BitBtn2Click reads the chosen period, and clicks in
 * the upper grids refresh the lower ones. Previewing, printing and loading for return start from
 * the current row of the view that is checked. The datasets are shared through the data module, so
 * the exits call CloseDatasets first.
 */
#include "purchasing/documentquery.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "db/error.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/exitguard.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"

namespace {

// Bound as the product or document number when no row supplies one, so the query can still be
// opened for its grid.
const QString kPlaceholder = QStringLiteral("XXXYYYZZZ");
const QString kPlaceholderDate = QStringLiteral("2010-01-01");
// NumberOf reads this column from the documents, the product lines and all lines, so each of those
// datasets must have it.
const QString kNumber = QStringLiteral("单据号");

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    return ui::namedButton(caption, QString::fromUtf8(name), parent, ui::kNoAutoDefault);
}

// A closed dataset counts as having no row, so callers need not test for that themselves.
bool hasRow(const db::Dataset& ds) { return ds.isOpen() && !ds.isEmpty(); }

// Closed and given the period; the caller adds its other parameters and opens.
db::Dataset& period(db::Dataset& ds, const QString& from, const QString& to) {
    ds.close();
    ds.param(QStringLiteral("time1"), from).param(QStringLiteral("time2"), to);
    return ds;
}

// An upper grid over a lower one under its caption and value label.
QSplitter* splitView(QWidget* parent, QWidget* upper, const QString& caption, QLabel* value, QWidget* lower) {
    auto* s = new QSplitter(Qt::Vertical, parent);
    s->addWidget(upper);
    auto* bottom = new QWidget(s);
    auto* l = new QVBoxLayout(bottom);
    l->setContentsMargins(0, 0, 0, 0);
    // value was created as a child of the window; placing it in this layout makes it a child of
    // bottom.
    l->addLayout(ui::buttonRow({new QLabel(caption, bottom), value, ui::stretch}));
    l->addWidget(lower, 1);
    s->addWidget(bottom);
    // The factors favour the upper grid but do not fix a 3 to 2 split, since Qt also weighs in the
    // initial sizes.
    s->setStretchFactor(0, 3);
    s->setStretchFactor(1, 2);
    return s;
}

}  // namespace

// Builds the controls and connections only. The datasets are looked up later, in OpenQuery and
// when a slot runs.
DocumentQueryForm::DocumentQueryForm(const DocumentQuerySetup& setup, QWidget* parent)
    : QDialog(parent), setup_(setup) {
    setWindowTitle(setup_.caption);
    resize(900, 620);

    DateEdit1 = ui::named(new ui::DateEdit(this), "DateEdit1");
    DateEdit2 = ui::named(new ui::DateEdit(this), "DateEdit2");
    Edit1 = ui::named(new QLineEdit(this), "Edit1");
    BitBtn2 = button(this, "BitBtn2", QStringLiteral("查询"));
    RadioButton1 = ui::named(new QRadioButton(QStringLiteral("单据表"), this), "RadioButton1");
    RadioButton2 = ui::named(new QRadioButton(QStringLiteral("汇总表"), this), "RadioButton2");
    RadioButton3 = ui::named(new QRadioButton(QStringLiteral("明细表"), this), "RadioButton3");
    SpeedButton1 = button(this, "SpeedButton1", QStringLiteral("详细查找"));
    SpeedButton2 = button(this, "SpeedButton2", QStringLiteral("查看单据"));
    SpeedButton3 = button(this, "SpeedButton3", QStringLiteral("打印"));
    SpeedButton4 = button(this, "SpeedButton4", QStringLiteral("整单退货"));
    SpeedButton6 = button(this, "SpeedButton6", QStringLiteral("退出"));
    PageControl1 = ui::named(new QStackedWidget(this), "PageControl1");
    DBGrid1 = ui::documentGrid(PageControl1, "DBGrid1");
    DBGrid2 = ui::documentGrid(PageControl1, "DBGrid2");
    DBGrid3 = ui::documentGrid(PageControl1, "DBGrid3");
    DBGrid4 = ui::documentGrid(PageControl1, "DBGrid4");
    DBGrid5 = ui::documentGrid(PageControl1, "DBGrid5");
    Label4 = ui::named(new QLabel(this), "Label4");
    Label6 = ui::named(new QLabel(this), "Label6");
    for (QLabel* l : {Label4, Label6}) {
        QPalette red = l->palette();
        red.setColor(QPalette::WindowText, Qt::red);
        l->setPalette(red);
    }
    // RadioButtonClick uses the View value directly as page index, so the pages must be added in
    // the order of the values of Documents, Summary and Detail.
    PageControl1->addWidget(splitView(PageControl1, DBGrid1, QStringLiteral("单据的详细信息："), Label4, DBGrid2));
    PageControl1->addWidget(splitView(PageControl1, DBGrid3, setup_.productCaption, Label6, DBGrid4));
    PageControl1->addWidget(DBGrid5);

    // columnWidths is indexed in this order, so it needs an entry for each of the five grids,
    // though an entry may be empty. An entry with three widths sets columns 0 to 2 and leaves the
    // others alone.
    ui::DataGrid* grids[] = {DBGrid1, DBGrid2, DBGrid3, DBGrid4, DBGrid5};
    for (size_t g = 0; g < 5; ++g)
        for (size_t i = 0; i < setup_.columnWidths[g].size(); ++i)
            grids[g]->setColumnWidth(int(i), setup_.columnWidths[g][i]);
    for (const QString& c : setup_.hiddenLineColumns) DBGrid2->setColumnHidden(c);

    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("查询日期："), this));
    search->addWidget(DateEdit1);
    search->addWidget(new QLabel(QStringLiteral("至"), this));
    search->addWidget(DateEdit2);
    search->addSpacing(12);
    search->addWidget(new QLabel(setup_.searchCaption, this));
    search->addWidget(Edit1, 1);
    search->addWidget(BitBtn2);
    auto* bar = ui::buttonRow({RadioButton1, RadioButton2, RadioButton3, ui::stretch, SpeedButton1, SpeedButton2,
                               SpeedButton3, SpeedButton4, SpeedButton6});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addLayout(bar);
    layout->addWidget(PageControl1, 1);

    ui::on(BitBtn2, &QPushButton::clicked, this, &DocumentQueryForm::BitBtn2Click);
    for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton3})
        ui::on(r, &QRadioButton::clicked, this, &DocumentQueryForm::RadioButtonClick);
    ui::on(DBGrid1, &ui::DataGrid::cellClicked, this, [this](int, int) { DBGrid1CellClick(); });
    ui::on(DBGrid3, &ui::DataGrid::cellClicked, this, [this](int, int) { DBGrid3CellClick(); });
    // The lambda looks the dataset up at the time of the double click. For the summary view it is
    // DBGrid4 that is connected, because its rows carry the document numbers.
    ui::on(DBGrid1, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { PreviewFrom(ViewDocuments(Documents)); });
    ui::on(DBGrid4, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { PreviewFrom(ViewDocuments(Summary)); });
    ui::on(DBGrid5, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { PreviewFrom(ViewDocuments(Detail)); });
    ui::on(SpeedButton1, &QPushButton::clicked, this, &DocumentQueryForm::SpeedButton1Click);
    ui::on(SpeedButton2, &QPushButton::clicked, this, &DocumentQueryForm::SpeedButton2Click);
    ui::on(SpeedButton3, &QPushButton::clicked, this, &DocumentQueryForm::SpeedButton3Click);
    ui::on(SpeedButton4, &QPushButton::clicked, this, &DocumentQueryForm::SpeedButton4Click);
    ui::on(SpeedButton6, &QPushButton::clicked, this, &DocumentQueryForm::SpeedButton6Click);
    // Gives the guard the same way out as 退出, so the datasets are closed there too.
    ui::ExitGuard::install(this, [this] { SpeedButton6Click(); });
}

// A List is a pointer to a member of the data module, so each call resolves it against the module
// and the window keeps no dataset of its own.
db::Dataset& DocumentQueryForm::ds(DocumentQuerySetup::List list) { return korvexsDMForm().*list; }

// A function given in the setup takes over the whole opening, parameters included. Otherwise the
// summary is opened by period, and the party is bound only for partySummary, which is recognised
// by its address.
void DocumentQueryForm::OpenSummary(db::Dataset& summary, const QString& from, const QString& to,
                                    const QString& party) {
    if (setup_.openSummary) {
        (korvexsDMForm().*setup_.openSummary)(summary, from, to, party);
        return;
    }
    period(summary, from, to);
    if (&summary == &ds(setup_.partySummary)) summary.param(QStringLiteral("khmc"), party);
    summary.open();
}

void DocumentQueryForm::OpenPeriodList(DocumentQuerySetup::List list, const QString& from, const QString& to) {
    // The setup's own opener applies to allLines alone; documents is opened by period in either
    // case. A filter set by the caller beforehand must therefore be in place before this call.
    if (list == setup_.allLines && setup_.openAllLines) {
        (korvexsDMForm().*setup_.openAllLines)(ds(list), from, to, {});
        return;
    }
    period(ds(list), from, to).open();
}

void DocumentQueryForm::Bind(ui::DataGrid* grid, db::Dataset& d) {
    // DBGrid3 changes between two summaries, while the other grids keep one dataset; a grid
    // already on the right one is not bound again.
    if (grid->dataset() != &d) grid->setDataset(&d);
}

// Prepares the window and shows it. returnPickMode decides what 整单退货 does after loading: with 1
// this window closes, otherwise it stays open.
void DocumentQueryForm::OpenQuery(int returnPickMode) {
    DateEdit1->setDate(QDate::currentDate().addDays(-30));
    DateEdit2->setDate(QDate::currentDate());
    Edit1->clear();
    RadioButton1->setChecked(true);
    Label4->clear();
    Label6->clear();
    try {
        // The filters of an earlier search are removed before opening. The period bound here is
        // the placeholder date, not the 31 days shown in the fields, so real rows wait for 查询.
        for (auto [list, grid] : {std::pair{setup_.documents, DBGrid1}, std::pair{setup_.allLines, DBGrid5}}) {
            ds(list).clearFilter();
            OpenPeriodList(list, kPlaceholderDate, kPlaceholderDate);
            Bind(grid, ds(list));
        }
        ds(setup_.lines).close();
        ds(setup_.lines).param(QStringLiteral("djh"), kPlaceholder).open();
        Bind(DBGrid2, ds(setup_.lines));
        // Only a search with text opens this one. Binding DBGrid3 to the general summary below
        // also makes ShownSummary return that one again.
        ds(setup_.partySummary).close();
        OpenSummary(ds(setup_.summary), kPlaceholderDate, kPlaceholderDate, {});
        Bind(DBGrid3, ds(setup_.summary));
        db::Dataset& productLines = ds(setup_.productLines);
        productLines.clearFilter();
        period(productLines, kPlaceholderDate, kPlaceholderDate).param(QStringLiteral("spbh"), kPlaceholder).open();
        Bind(DBGrid4, productLines);
    } catch (const db::Error& e) {
        ui::error(e.text());
        // The window is not shown when a list cannot be opened, and ReturnPickMode keeps its
        // earlier value.
        return;
    }
    ReturnPickMode = returnPickMode;
    PageControl1->setCurrentIndex(0);
    ui::showModal(this);
}

void DocumentQueryForm::OpenForReturnPick() {
    // Running OpenQuery on a visible window would clear its fields, reopen the datasets under its
    // grids and change its mode, so a second opening is refused.
    if (isVisible()) {
        ui::warn(setup_.reentryRefusal);
        return;
    }
    OpenQuery(1);
}

// Reads all three views at once, so changing the view needs no new query. The lists are narrowed
// by a filter, while the summary is chosen by whether text was typed: an empty field gives
// summary, any text gives partySummary with that text as the party.
void DocumentQueryForm::BitBtn2Click() {
    const QString t = Edit1->text().trimmed();
    const QString from = DateEdit1->dateText(), to = DateEdit2->dateText();
    // the party or the number holding the text anywhere, as typed
    const db::Filter narrowed =
        t.isEmpty() ? db::Filter() : db::contains(setup_.partyColumn, t) || db::contains(kNumber, t);
    try {
        // Destroyed on leaving the try block, so before an error message is shown.
        ui::BusyCursor busy;
        // filters set before the reading, so each grid fills once
        for (DocumentQuerySetup::List list : {setup_.documents, setup_.allLines}) {
            ds(list).close();
            ds(list).setFilter(narrowed);
            OpenPeriodList(list, from, to);
        }
        // Depends on the documents list opened just above, whose current row gives the number.
        RefreshDocumentLines();
        db::Dataset& summary = ds(t.isEmpty() ? setup_.summary : setup_.partySummary);
        OpenSummary(summary, from, to, t);
        // Must come before ShowProductLines, which finds the summary through DBGrid3's dataset.
        Bind(DBGrid3, summary);
        ShowProductLines();
    } catch (const db::Error& e) {
        ui::error(e.text());
    }
}

// Lets database errors pass to the caller; both callers, the search and the click in DBGrid1,
// catch and show them.
void DocumentQueryForm::RefreshDocumentLines() {
    db::Dataset& documents = ds(setup_.documents);
    const bool any = hasRow(documents);
    Label4->setText(any ? documents.fieldText(kNumber) + QStringLiteral("    ") + documents.fieldText(setup_.partyColumn)
                        : QString());
    db::Dataset& lines = ds(setup_.lines);
    lines.close();
    // With no document the query runs with kPlaceholder, so lines of an earlier document do not
    // remain in the grid.
    lines.param(QStringLiteral("djh"), any ? documents.fieldText(kNumber) : kPlaceholder).open();
    Bind(DBGrid2, lines);
}

// The lines of the summary's current product in the period as the date fields now stand, narrowed to the
// exact party when the summary is the one party's.
void DocumentQueryForm::ShowProductLines() {
    db::Dataset& summary = ShownSummary();
    const bool any = hasRow(summary);
    Label6->setText(any ? summary.fieldText(QStringLiteral("商品名称")) : QString());
    const QString t = Edit1->text().trimmed();
    // period closes the dataset, and it is opened only after the filter and the product number are
    // set, so it is read once with all of them.
    db::Dataset& lines = period(ds(setup_.productLines), DateEdit1->dateText(), DateEdit2->dateText());
    // The text is tested as well as the summary, because the field may have been emptied since the
    // search; the filter is then empty instead of comparing with an empty name.
    lines.setFilter(&summary == &ds(setup_.partySummary) && !t.isEmpty() ? db::equals(setup_.partyColumn, t)
                                                                          : db::Filter());
    lines.param(QStringLiteral("spbh"), any ? summary.fieldText(QStringLiteral("商品编号")) : kPlaceholder).open();
    Bind(DBGrid4, lines);
}

void DocumentQueryForm::DBGrid1CellClick() {
    try {
        RefreshDocumentLines();
    } catch (const db::Error& e) {
        ui::error(e.text());
    }
}

void DocumentQueryForm::DBGrid3CellClick() {
    try {
        ShowProductLines();
    } catch (const db::Error& e) {
        ui::error(e.text());
    }
}

void DocumentQueryForm::RadioButtonClick() { PageControl1->setCurrentIndex(CheckedView()); }

// Documents is the answer whenever neither of the other two buttons is checked.
DocumentQueryForm::View DocumentQueryForm::CheckedView() const {
    return RadioButton2->isChecked() ? Summary : RadioButton3->isChecked() ? Detail : Documents;
}

// The binding of DBGrid3 serves as the record of which summary the last search chose, so no
// separate flag has to be kept in step. Any other binding, or none, gives the general summary.
db::Dataset& DocumentQueryForm::ShownSummary() {
    db::Dataset& one = ds(setup_.partySummary);
    return DBGrid3->dataset() == &one ? one : ds(setup_.summary);
}

// Gives the dataset whose current row names a document. For Summary that is the product's lines,
// not the summary itself, which is why printing uses ShownSummary instead.
db::Dataset& DocumentQueryForm::ViewDocuments(View v) {
    switch (v) {
    case Summary: return ds(setup_.productLines);
    case Detail: return ds(setup_.allLines);
    case Documents: break;
    }
    return ds(setup_.documents);
}

// An empty result means there is no current document; callers test for it and do nothing.
QString DocumentQueryForm::NumberOf(const db::Dataset& list) {
    return hasRow(list) ? list.fieldText(kNumber) : QString();
}

void DocumentQueryForm::SpeedButton1Click() { OpenFind(); }

void DocumentQueryForm::SpeedButton2Click() { PreviewFrom(ViewDocuments(CheckedView())); }

void DocumentQueryForm::PreviewFrom(const db::Dataset& list) {
    const QString number = NumberOf(list);
    if (number.isEmpty()) return;
    try {
        PreviewDocument(number);
    } catch (const db::Error& e) {
        ui::error(e.text());
    }
}

// Prints the rows of the checked view, so for Summary it takes the summary shown in the upper grid
// and not the product's lines below it. An empty view prints nothing, and the heading uses the
// dates as they stand in the fields now.
void DocumentQueryForm::SpeedButton3Click() {
    const View v = CheckedView();
    const db::Dataset& rows = v == Summary ? ShownSummary() : v == Detail ? ds(setup_.allLines) : ds(setup_.documents);
    if (!hasRow(rows)) return;
    try {
        PrintView(v, rows,
                  QStringLiteral("查询日期：") + DateEdit1->dateText() + QStringLiteral("至") + DateEdit2->dateText());
    } catch (const db::Error& e) {
        ui::error(e.text());
    }
}

void DocumentQueryForm::SpeedButton4Click() {
    const QString number = NumberOf(ViewDocuments(CheckedView()));
    if (number.isEmpty()) return;
    // With mode 1 LoadForReturn gets false and this window closes after a successful load; with
    // any other mode it gets true and the query stays open.
    const bool intoOpenWindow = ReturnPickMode == 1;
    bool loaded = false;
    try {
        loaded = LoadForReturn(number, !intoOpenWindow);
    } catch (const db::Error& e) {
        ui::error(e.text());
        // After an error the window and its lists stay as they are, so another document can be
        // chosen.
        return;
    }
    if (!loaded || !intoOpenWindow) return;
    // the return window that opened this query now holds the document
    CloseDatasets();
    accept();
}

// accept does not pass through reject, so this path has to close the datasets itself.
void DocumentQueryForm::SpeedButton6Click() {
    CloseDatasets();
    accept();
}

// Covers a dialog dismissed through QDialog, for which the datasets must be closed just as on 退出.
void DocumentQueryForm::reject() {
    CloseDatasets();
    QDialog::reject();
}

// The first group holds the lists that get a filter in a search or in ShowProductLines. The filter
// is cleared along with closing, so the next use of these shared datasets does not start narrowed.
void DocumentQueryForm::CloseDatasets() {
    for (DocumentQuerySetup::List list : {setup_.documents, setup_.productLines, setup_.allLines}) {
        ds(list).clearFilter();
        ds(list).close();
    }
    for (DocumentQuerySetup::List list : {setup_.lines, setup_.summary, setup_.partySummary}) ds(list).close();
}
