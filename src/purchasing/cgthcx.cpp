// The purchase return window's second tab, 退货查询: the returns of a period in three views, narrowed by a
// supplier or number text or by the find dialog, and their re-print. It reads only.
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
#include "purchasing/cgth.h"
#include "purchasing/cgthgjcx.h"
#include "purchasing/registration.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/forms.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"

namespace {

// Bound as the product, supplier or document number when there is no row to take one from, so that
// the query can still be opened and its grid keeps a dataset.
const QString kPlaceholder = QStringLiteral("XXXYYYZZZ");
// Both ends of the period when the tab is reset; the dates shown in the fields are not used for
// reading until 查询 is clicked.
const QString kPlaceholderDate = QStringLiteral("2010-01-01");

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    return ui::namedButton(caption, QString::fromUtf8(name), parent, ui::kNoAutoDefault);
}

// A closed dataset counts as having no row; isOpen is tested first, so isEmpty is asked only of an
// open one.
bool hasRow(const db::Dataset& ds) { return ds.isOpen() && !ds.isEmpty(); }

// Leaves the dataset closed with the new period set. The caller adds any further parameter or
// filter and then opens it, so the query runs once with everything in place.
void reopen(db::Dataset& ds, const QString& from, const QString& to) {
    ds.close();
    ds.param(QStringLiteral("time1"), from).param(QStringLiteral("time2"), to);
}

// The supplier or number text anywhere, as the return list and the return lines are narrowed.
db::Filter supplierOrNumber(const QString& t) {
    return db::contains(QStringLiteral("供货商名称"), t) || db::contains(QStringLiteral("单据号"), t);
}

// A splitter of an upper and a lower part, the lower one under its caption.
QSplitter* splitView(QWidget* parent, QWidget* upper, QLabel* caption, QLabel* value, QWidget* lower) {
    auto* s = new QSplitter(Qt::Vertical, parent);
    s->addWidget(upper);
    auto* bottom = new QWidget(s);
    auto* row = new QHBoxLayout;
    row->addWidget(caption);
    row->addWidget(value, 1);
    auto* l = new QVBoxLayout(bottom);
    l->setContentsMargins(0, 0, 0, 0);
    // The two labels were created as children of the tab. Joining their row to the layout of
    // bottom makes them children of bottom, which then shows and deletes them.
    l->addLayout(row);
    l->addWidget(lower, 1);
    s->addWidget(bottom);
    return s;
}

}  // namespace

// Creates the controls and connects them, but binds no dataset to a grid. ResetQueryTab does that,
// so it has to run before the lists can be used.
void TcgthForm::BuildQueryTab() {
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
    // The order in which the pages are added gives the indexes 0, 1 and 2 that RadioButtonClick
    // and ResetQueryTab use, so the two must be changed together.
    PageControl2->addWidget(splitView(PageControl2, DBGrid2, new QLabel(QStringLiteral("单据的详细信息："), t2), Label18, DBGrid3));
    PageControl2->addWidget(splitView(PageControl2, DBGrid4, new QLabel(QStringLiteral("商品采购明细："), t2), Label20, DBGrid5));
    PageControl2->addWidget(DBGrid6);

    auto* top = ui::buttonRow({SpeedButton2, SpeedButton3, SpeedButton4, ui::stretch});
    auto* period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("开单日期："), t2));
    period->addWidget(DateEdit2);
    period->addWidget(new QLabel(QStringLiteral("至"), t2));
    period->addWidget(DateEdit3);
    period->addWidget(new QLabel(QStringLiteral("供货商/单据号："), t2));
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

    ui::on(BitBtn5, &QPushButton::clicked, this, &TcgthForm::BitBtn5Click);
    // clicked comes from the user and not from setChecked, which is why ResetQueryTab sets the
    // page itself after checking RadioButton1.
    for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton3})
        ui::on(r, &QRadioButton::clicked, this, &TcgthForm::RadioButtonClick);
    ui::on(DBGrid2, &ui::DataGrid::currentRowChanged, this, [this](int) { DBGrid2RowChanged(); });
    ui::on(DBGrid4, &ui::DataGrid::currentRowChanged, this, [this](int) { DBGrid4RowChanged(); });
    // The lambdas below hold the data module by reference, so it must outlive these connections.
    // Each names the dataset its own grid shows, because ReprintFrom takes the document number
    // from that dataset's current row.
    auto& dm = korvexsDMForm();
    ui::on(DBGrid2, &ui::DataGrid::cellDoubleClicked, this, [this, &dm](int, int) { ReprintFrom(dm.ADOQ_thd); });
    ui::on(DBGrid5, &ui::DataGrid::cellDoubleClicked, this, [this, &dm](int, int) { ReprintFrom(dm.ADOQ_thdhzmx); });
    ui::on(DBGrid6, &ui::DataGrid::cellDoubleClicked, this, [this, &dm](int, int) { ReprintFrom(dm.ADOQ_thdmx); });
    ui::on(SpeedButton2, &QPushButton::clicked, this, &TcgthForm::SpeedButton2Click);
    ui::on(SpeedButton3, &QPushButton::clicked, this, &TcgthForm::SpeedButton3Click);
    ui::on(SpeedButton4, &QPushButton::clicked, this, &TcgthForm::SpeedButton4Click);
}

// Puts the tab back to its starting state: fields cleared, old filters removed, and the datasets
// opened with placeholder values so that the grids can be bound without reading a real period.
void TcgthForm::ResetQueryTab() {
    auto& dm = korvexsDMForm();
    Edit3->clear();
    RadioButton1->setChecked(true);
    PageControl2->setCurrentIndex(0);
    // Thirty days back gives 31 days counting both ends: on the 31st of a month the period starts
    // on the 1st.
    DateEdit2->setDate(QDate::currentDate().addDays(-30));
    DateEdit3->setDate(QDate::currentDate());
    Label18->clear();
    Label20->clear();
    for (db::Dataset* ds : {&dm.ADOQ_thd, &dm.ADOQ_thdhz, &dm.ADOQ_thdhzX, &dm.ADOQ_thdmx}) {
        ds->clearFilter();
        reopen(*ds, kPlaceholderDate, kPlaceholderDate);
        // Only this summary takes a supplier, so it needs khmc set before the common open below.
        if (ds == &dm.ADOQ_thdhzX) ds->param(QStringLiteral("khmc"), kPlaceholder);
        ds->open();
    }
    // Handled apart from the loop because this query also needs a product number before it can
    // open.
    dm.ADOQ_thdhzmx.clearFilter();
    reopen(dm.ADOQ_thdhzmx, kPlaceholderDate, kPlaceholderDate);
    dm.ADOQ_thdhzmx.param(QStringLiteral("spbh"), kPlaceholder).open();
    dm.ADOQ_djmxdjh3.close();
    dm.ADOQ_djmxdjh3.param(QStringLiteral("djh"), kPlaceholder).open();
    DBGrid2->setDataset(&dm.ADOQ_thd);
    DBGrid3->setDataset(&dm.ADOQ_djmxdjh3);
    // A search with text leaves DBGrid4 on ADOQ_thdhzX; this brings it back to the summary of all
    // suppliers.
    DBGrid4->setDataset(&dm.ADOQ_thdhz);
    DBGrid5->setDataset(&dm.ADOQ_thdhzmx);
    DBGrid6->setDataset(&dm.ADOQ_thdmx);
}

// Makes the lower grid and its label follow the current row of ADOQ_thd. It runs after a search
// and on each row change in DBGrid2.
void TcgthForm::RefreshReturnLines() {
    auto& dm = korvexsDMForm();
    const bool any = hasRow(dm.ADOQ_thd);
    Label18->setText(any ? dm.ADOQ_thd.fieldText(QStringLiteral("单据号")) + QStringLiteral("    ") +
                               dm.ADOQ_thd.fieldText(QStringLiteral("供货商名称"))
                         : QString());
    dm.ADOQ_djmxdjh3.close();
    // With no return listed the query still runs, with kPlaceholder as the number, so the lines of
    // the previously shown return do not stay in the grid.
    dm.ADOQ_djmxdjh3.param(QStringLiteral("djh"), any ? dm.ADOQ_thd.fieldText(QStringLiteral("单据号")) : kPlaceholder)
        .open();
    DBGrid3->setDataset(&dm.ADOQ_djmxdjh3);
}

// The returns of the summary's current product in the period shown, narrowed to the exact supplier when the
// summary is the one supplier's.
void TcgthForm::RefreshProductReturns() {
    auto& dm = korvexsDMForm();
    // The grid's binding is the only record of which summary is shown, so DBGrid4 must have a
    // dataset by now. BitBtn5Click binds it first and DBGrid4RowChanged tests for it.
    db::Dataset& summary = *DBGrid4->dataset();
    const bool any = hasRow(summary);
    Label20->setText(any ? summary.fieldText(QStringLiteral("商品名称")) : QString());
    auto& returns = dm.ADOQ_thdhzmx;
    reopen(returns, DateEdit2->dateText(), DateEdit3->dateText());
    const QString t = Edit3->text().trimmed();
    // The filter is set on each call, also to an empty one, so a supplier from an earlier search
    // does not linger when the summary covers all suppliers.
    returns.setFilter(&summary == &dm.ADOQ_thdhzX && !t.isEmpty() ? db::equals(QStringLiteral("供货商名称"), t)
                                                                  : db::Filter());
    returns.param(QStringLiteral("spbh"), any ? summary.fieldText(QStringLiteral("商品编号")) : kPlaceholder).open();
    DBGrid5->setDataset(&returns);
}

// Reads all three views for the period, whichever one is showing, so switching views needs no new
// query. With 普通供货商 typed, the two lists are filtered by that text and the summary comes from
// ADOQ_thdhzX with khmc set to it; with an empty field the lists are unfiltered and ADOQ_thdhz is
// used.
void TcgthForm::BitBtn5Click() {
    auto& dm = korvexsDMForm();
    const QString t = Edit3->text().trimmed();
    const QString from = DateEdit2->dateText(), to = DateEdit3->dateText();
    try {
        // Lives inside the try block, so it is destroyed before the catch shows its message.
        ui::BusyCursor busy;
        // filters set before the reading, so each grid fills once
        for (db::Dataset* list : {&dm.ADOQ_thd, &dm.ADOQ_thdmx}) {
            reopen(*list, from, to);
            list->setFilter(t.isEmpty() ? db::Filter() : supplierOrNumber(t));
            list->open();
        }
        // Needs ADOQ_thd already open, since it reads the number from its current row.
        RefreshReturnLines();
        db::Dataset& summary = t.isEmpty() ? dm.ADOQ_thdhz : dm.ADOQ_thdhzX;
        reopen(summary, from, to);
        if (!t.isEmpty()) summary.param(QStringLiteral("khmc"), t);
        summary.open();
        // Must come before RefreshProductReturns, which asks DBGrid4 for the summary to follow.
        DBGrid4->setDataset(&summary);
        RefreshProductReturns();
    } catch (const db::Error& e) {
        ui::error(e.text());
    }
}

void TcgthForm::RadioButtonClick() {
    // RadioButton1 needs no test: when neither of the other two is checked, page 0 is shown.
    PageControl2->setCurrentIndex(RadioButton2->isChecked() ? 1 : RadioButton3->isChecked() ? 2 : 0);
}

void TcgthForm::DBGrid2RowChanged() { RefreshReturnLines(); }

void TcgthForm::DBGrid4RowChanged() {
    // RefreshProductReturns dereferences the grid's dataset, so a row change while none is bound
    // is ignored.
    if (DBGrid4->dataset()) RefreshProductReturns();
}

void TcgthForm::SpeedButton2Click() { forms::get<TcgthgjcxForm>().OpenFind(kFindReturnsCaller); }

// In the summary view the document comes from the lower grid's dataset, the returns of the chosen
// product, and not from the summary row.
void TcgthForm::SpeedButton3Click() {
    auto& dm = korvexsDMForm();
    if (RadioButton2->isChecked()) ReprintFrom(dm.ADOQ_thdhzmx);
    else if (RadioButton3->isChecked()) ReprintFrom(dm.ADOQ_thdmx);
    else ReprintFrom(dm.ADOQ_thd);
}

// Takes the number from the list's current row, so the list must have a 单据号 column. A closed or
// empty list does nothing.
void TcgthForm::ReprintFrom(db::Dataset& list) {
    if (!hasRow(list)) return;
    const QString number = list.fieldText(QStringLiteral("单据号"));
    try {
        // a listed return whose header has gone since prints nothing
        if (!korvexsDMForm().mainADOC.readRow("select 1 from [单据汇总] where [单据号]=:djh",
                                              {{QStringLiteral("djh"), number}}))
            return;
        PrintStoredTradeDocument(TradePrintout::Kind::PurchaseReturn, number);
    } catch (const db::Error& e) {
        ui::error(e.text());
    }
}

void TcgthForm::SpeedButton4Click() {
    // The datasets belong to the shared data module and stay open when the window closes unless
    // they are closed here.
    CloseDatasets();
    accept();
}

// The first group holds the datasets that a search filters; their filters are cleared so that the
// next use of the shared datasets does not start narrowed. The second group is only closed.
void TcgthForm::CloseDatasets() {
    auto& dm = korvexsDMForm();
    for (db::Dataset* ds : {&dm.ADOQ_thd, &dm.ADOQ_thdmx, &dm.ADOQ_thdhzmx}) {
        ds->clearFilter();
        ds->close();
    }
    for (db::Dataset* ds : {&dm.ADOQ_thdhz, &dm.ADOQ_thdhzX, &dm.ADOQ_djmxdjh3, &dm.ADODS_tmpdj}) ds->close();
}
