// A return window's second tab, 退货查询: the returns of a period in three views, narrowed by a party or
// number text or by the find dialog, and their re-print. It reads only.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "data/korvexsDM.h"
#include "db/error.h"
#include "purchasing/cgjhreport.h"
#include "purchasing/returnwindow.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"

namespace {

// Stands in for a document number, product or party when there is none to look up. The query still
// runs and the grid keeps its columns, but no record is expected to match.
const QString kPlaceholder = QStringLiteral("XXXYYYZZZ");
// Used as both ends of the period on reset, so the lists open without loading the 30 days that the
// date fields offer.
const QString kPlaceholderDate = QStringLiteral("2010-01-01");

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    return ui::namedButton(caption, QString::fromUtf8(name), parent, ui::kNoAutoDefault);
}

bool hasRow(const db::Dataset& ds) { return ds.isOpen() && !ds.isEmpty(); }

// Closes the list and sets its period but does not open it. The caller still has to set the
// remaining parameters and the filter, then call open().
void reopen(db::Dataset& ds, const QString& from, const QString& to) {
    ds.close();
    ds.param(QStringLiteral("time1"), from).param(QStringLiteral("time2"), to);
}

// The party or number text anywhere, as the return list and the return lines are narrowed.
db::Filter partyOrNumber(const QString& partyColumn, const QString& t) {
    return db::contains(partyColumn, t) || db::contains(QStringLiteral("单据号"), t);
}

// A splitter of an upper and a lower part, the lower one under its caption.
QSplitter* splitView(QWidget* parent, QWidget* upper, QLabel* caption, QLabel* value, QWidget* lower) {
    auto* s = new QSplitter(Qt::Vertical, parent);
    s->addWidget(upper);
    // The two labels arrive with the tab as parent; installing the layout on this widget moves
    // them under it, so they travel with the lower part of the splitter.
    auto* bottom = new QWidget(s);
    auto* row = new QHBoxLayout;
    row->addWidget(caption);
    row->addWidget(value, 1);
    auto* l = new QVBoxLayout(bottom);
    l->setContentsMargins(0, 0, 0, 0);
    l->addLayout(row);
    l->addWidget(lower, 1);
    s->addWidget(bottom);
    return s;
}

}  // namespace

void ReturnWindow::BuildQueryTab() {
    QWidget* t2 = TabSheet2;
    DateEdit2 = ui::named(new ui::DateEdit(t2), "DateEdit2");
    DateEdit3 = ui::named(new ui::DateEdit(t2), "DateEdit3");
    Edit3 = ui::named(new QLineEdit(t2), "Edit3");
    BitBtn5 = button(t2, "BitBtn5", QStringLiteral("查询"));
    RadioButton1 = ui::named(new QRadioButton(QStringLiteral("单据表"), t2), "RadioButton1");
    RadioButton2 = ui::named(new QRadioButton(QStringLiteral("汇总表"), t2), "RadioButton2");
    RadioButton3 = ui::named(new QRadioButton(QStringLiteral("明细表"), t2), "RadioButton3");
    SpeedButton2 = button(t2, "SpeedButton2", QStringLiteral("高级查询"));
    SpeedButton3 = button(t2, "SpeedButton3", QStringLiteral("查看单据"));
    SpeedButton4 = button(t2, "SpeedButton4", QStringLiteral("退出"));
    PageControl2 = ui::named(new QStackedWidget(t2), "PageControl2");
    DBGrid2 = ui::documentGrid(PageControl2, "DBGrid2");
    DBGrid3 = ui::documentGrid(PageControl2, "DBGrid3");
    DBGrid4 = ui::documentGrid(PageControl2, "DBGrid4");
    DBGrid5 = ui::documentGrid(PageControl2, "DBGrid5");
    DBGrid6 = ui::documentGrid(PageControl2, "DBGrid6");
    Label18 = ui::named(new QLabel(t2), "Label18");
    Label20 = ui::named(new QLabel(t2), "Label20");
    PageControl2->addWidget(splitView(PageControl2, DBGrid2, new QLabel(QStringLiteral("单据的详细信息："), t2), Label18, DBGrid3));
    PageControl2->addWidget(splitView(PageControl2, DBGrid4, new QLabel(QStringLiteral("商品采购明细："), t2), Label20, DBGrid5));
    PageControl2->addWidget(DBGrid6);

    auto* top = ui::buttonRow({SpeedButton2, SpeedButton3, SpeedButton4, ui::stretch});
    auto* period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("开单日期："), t2));
    period->addWidget(DateEdit2);
    period->addWidget(new QLabel(QStringLiteral("至"), t2));
    period->addWidget(DateEdit3);
    period->addWidget(new QLabel(setup_.searchCaption, t2));
    period->addWidget(Edit3, 1);
    period->addWidget(BitBtn5);
    auto* views = new QHBoxLayout;
    for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton3}) views->addWidget(r);
    views->addStretch(1);
    auto* l2 = new QVBoxLayout(t2);
    l2->addLayout(top);
    l2->addLayout(period);
    l2->addLayout(views);
    l2->addWidget(PageControl2, 1);

    ui::on(BitBtn5, &QPushButton::clicked, this, &ReturnWindow::BitBtn5Click);
    for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton3})
        ui::on(r, &QRadioButton::clicked, this, &ReturnWindow::RadioButtonClick);
    // Moving through an upper grid reloads the lower one: a return brings its lines, a summary
    // product its returns.
    ui::on(DBGrid2, &ui::DataGrid::currentRowChanged, this, [this](int) { DBGrid2RowChanged(); });
    ui::on(DBGrid4, &ui::DataGrid::currentRowChanged, this, [this](int) { DBGrid4RowChanged(); });
    ui::on(DBGrid2, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { ReprintFrom(ds(setup_.returns)); });
    ui::on(DBGrid5, &ui::DataGrid::cellDoubleClicked, this,
           [this](int, int) { ReprintFrom(ds(setup_.productReturns)); });
    ui::on(DBGrid6, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { ReprintFrom(ds(setup_.allLines)); });
    // Widths apply only when there is one list for each of the five grids, in the order of the
    // loop below; with another count the grids keep their own widths.
    if (setup_.queryWidths.size() == 5) {
        int i = 0;
        for (ui::DataGrid* g : {DBGrid2, DBGrid3, DBGrid4, DBGrid5, DBGrid6}) {
            int column = 0;
            for (int width : setup_.queryWidths[i]) g->setColumnWidth(column++, width);
            ++i;
        }
    }
    ui::on(SpeedButton2, &QPushButton::clicked, this, &ReturnWindow::SpeedButton2Click);
    ui::on(SpeedButton3, &QPushButton::clicked, this, &ReturnWindow::SpeedButton3Click);
    ui::on(SpeedButton4, &QPushButton::clicked, this, &ReturnWindow::SpeedButton4Click);
}

void ReturnWindow::ResetQueryTab() {
    db::Dataset& returns = ds(setup_.returns);
    db::Dataset& summaryOfParty = ds(setup_.summaryOfParty);
    db::Dataset& productReturns = ds(setup_.productReturns);
    db::Dataset& returnLines = ds(setup_.returnLines);
    Edit3->clear();
    // Checking a button from code does not emit clicked, so RadioButtonClick does not run and the
    // page has to be set separately.
    RadioButton1->setChecked(true);
    PageControl2->setCurrentIndex(0);
    DateEdit2->setDate(QDate::currentDate().addDays(-30));
    DateEdit3->setDate(QDate::currentDate());
    Label18->clear();
    Label20->clear();
    for (db::Dataset* list : {&returns, &ds(setup_.summary), &summaryOfParty, &ds(setup_.allLines)}) {
        list->clearFilter();
        reopen(*list, kPlaceholderDate, kPlaceholderDate);
        // Of these four lists only the one party's summary takes a party parameter, and it must
        // have it before it is opened.
        if (list == &summaryOfParty) list->param(QStringLiteral("khmc"), kPlaceholder);
        list->open();
    }
    productReturns.clearFilter();
    reopen(productReturns, kPlaceholderDate, kPlaceholderDate);
    productReturns.param(QStringLiteral("spbh"), kPlaceholder).open();
    returnLines.close();
    returnLines.param(QStringLiteral("djh"), kPlaceholder).open();
    DBGrid2->setDataset(&returns);
    DBGrid3->setDataset(&returnLines);
    // The grid goes back to the summary of all parties, whichever one the last query attached.
    // RefreshProductReturns tells the two apart by this dataset.
    DBGrid4->setDataset(&ds(setup_.summary));
    DBGrid5->setDataset(&productReturns);
    DBGrid6->setDataset(&ds(setup_.allLines));
}

void ReturnWindow::RefreshReturnLines() {
    db::Dataset& returns = ds(setup_.returns);
    db::Dataset& lines = ds(setup_.returnLines);
    // Without a current return the caption is emptied and the placeholder number is looked up, so
    // the lines of the previous return do not stay on screen.
    const bool any = hasRow(returns);
    Label18->setText(any ? returns.fieldText(QStringLiteral("单据号")) + QStringLiteral("    ") +
                               returns.fieldText(setup_.partyColumn)
                         : QString());
    lines.close();
    lines.param(QStringLiteral("djh"), any ? returns.fieldText(QStringLiteral("单据号")) : kPlaceholder).open();
    DBGrid3->setDataset(&lines);
}

// The returns of the summary's current product in the period shown, narrowed to the exact supplier when the
// summary is the one party's.
void ReturnWindow::RefreshProductReturns() {
    // The grid must already have a dataset: BitBtn5Click attaches one just before calling, and
    // DBGrid4RowChanged tests for it.
    db::Dataset& summary = *DBGrid4->dataset();
    const bool any = hasRow(summary);
    Label20->setText(any ? summary.fieldText(QStringLiteral("商品名称")) : QString());
    db::Dataset& returns = ds(setup_.productReturns);
    reopen(returns, DateEdit2->dateText(), DateEdit3->dateText());
    const QString t = Edit3->text().trimmed();
    // Comparing addresses shows which summary is in the grid. With 华联 typed, a party called 华联二店
    // passes the contains filter of the document list but not this exact match, so the returns
    // stay those of the one party summed above. In the other case an empty filter replaces any
    // earlier one.
    returns.setFilter(&summary == &ds(setup_.summaryOfParty) && !t.isEmpty() ? db::equals(setup_.partyColumn, t)
                                                                             : db::Filter());
    // Opened last, after period, filter and product are set, so the list is read once with all of
    // them.
    returns.param(QStringLiteral("spbh"), any ? summary.fieldText(QStringLiteral("商品编号")) : kPlaceholder).open();
    DBGrid5->setDataset(&returns);
}

void ReturnWindow::BitBtn5Click() {
    const QString t = Edit3->text().trimmed();
    const QString from = DateEdit2->dateText(), to = DateEdit3->dateText();
    try {
        ui::BusyCursor busy;
        // filters set before the reading, so each grid fills once
        for (db::Dataset* list : {&ds(setup_.returns), &ds(setup_.allLines)}) {
            reopen(*list, from, to);
            list->setFilter(t.isEmpty() ? db::Filter() : partyOrNumber(setup_.partyColumn, t));
            list->open();
        }
        // Called after the returns are open, because it takes the document number from their new
        // current row.
        RefreshReturnLines();
        // Blank text selects the summary of all parties. Other text selects the one party's
        // summary and goes into its khmc parameter as a whole, so a document number typed here
        // narrows the two lists above but is still taken as a party name for the summary.
        db::Dataset& summary = ds(t.isEmpty() ? setup_.summary : setup_.summaryOfParty);
        reopen(summary, from, to);
        if (!t.isEmpty()) summary.param(QStringLiteral("khmc"), t);
        summary.open();
        // Must come before RefreshProductReturns, which reads the current product from the grid's
        // dataset and not from the setup.
        DBGrid4->setDataset(&summary);
        RefreshProductReturns();
    } catch (const db::Error& e) {
        ui::error(e.text());
    }
}

void ReturnWindow::RadioButtonClick() {
    // The first view is the fallback when neither of the other two buttons is checked.
    PageControl2->setCurrentIndex(RadioButton2->isChecked() ? 1 : RadioButton3->isChecked() ? 2 : 0);
}

void ReturnWindow::DBGrid2RowChanged() { RefreshReturnLines(); }

void ReturnWindow::DBGrid4RowChanged() {
    // A row change can only be followed once a summary is attached, since RefreshProductReturns
    // dereferences the dataset.
    if (DBGrid4->dataset()) RefreshProductReturns();
}

void ReturnWindow::SpeedButton2Click() { OpenFind(); }

void ReturnWindow::SpeedButton3Click() {
    // The summary view prints from the product's returns in its lower grid. Each view therefore
    // uses the same list as a double click on its documents.
    if (RadioButton2->isChecked()) ReprintFrom(ds(setup_.productReturns));
    else if (RadioButton3->isChecked()) ReprintFrom(ds(setup_.allLines));
    else ReprintFrom(ds(setup_.returns));
}

void ReturnWindow::ReprintFrom(db::Dataset& list) {
    if (!hasRow(list)) return;
    // Only the number is taken from the list; the header check and the printout both work from it,
    // so any list with a 单据号 column can be passed.
    const QString number = list.fieldText(QStringLiteral("单据号"));
    try {
        // a listed return whose header has gone since prints nothing
        if (!korvexsDMForm().mainADOC.readRow("select 1 from [单据汇总] where [单据号]=:djh",
                                              {{QStringLiteral("djh"), number}}))
            return;
        PrintStoredTradeDocument(setup_.printout, number);
    } catch (const db::Error& e) {
        ui::error(e.text());
    }
}

void ReturnWindow::SpeedButton4Click() {
    // The lists belong to the data module and outlive this window, so they are closed before the
    // dialog ends.
    CloseDatasets();
    accept();
}

void ReturnWindow::CloseDatasets() {
    // These three are filtered by the tab's queries, so their filters are removed as well;
    // otherwise the next use of the same dataset would start out narrowed.
    for (db::Dataset* list : {&ds(setup_.returns), &ds(setup_.allLines), &ds(setup_.productReturns)}) {
        list->clearFilter();
        list->close();
    }
    // The working lines of the return being entered are closed together with the query's remaining
    // lists, so this is for leaving the whole window and not just the tab.
    for (db::Dataset* list : {&ds(setup_.summary), &ds(setup_.summaryOfParty), &ds(setup_.returnLines),
                              &korvexsDMForm().ADODS_tmpdj})
        list->close();
}
