/*
 * Queries production over a period on two tabs, one by product and one by material, each with a
 * summary view and a detail view. OpenWindow resets the inputs, attaches the grids to datasets
 * opened on an empty period and runs the window modally. QueryProducts and QueryMaterials then
 * reopen the datasets for the chosen dates, and a click in an upper grid reloads the grid below
 * it. The datasets belong to the data module and not to the window, so FormClose has to close them
 * and undo filters and step reading on each way out.
 */
#include "production/sccx.h"

#include <QButtonGroup>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>
#include <array>

#include "data/korvexsDM.h"
#include "db/error.h"
#include "db/filter.h"
#include "production/sccxreport.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/exitguard.h"
#include "ui/forms.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"

namespace {

// Passed as the product or material code when the summary has no row to take one from, so the
// lower query is still opened and its grid attached.
const QString kPlaceholder = QStringLiteral("XXXYYYZZZ");
// A period no order falls in: the views before the first query.
const QString kNoneFrom = QStringLiteral("9999-12-31");
// The start lies after the end: a date would have to be 9999-12-31 or later and 0000-01-01 or
// earlier at once.
const QString kNoneTo = QStringLiteral("0000-01-01");

// The widths apply from column `from` onward; DBGrid4 passes 1 because its column 0 is hidden.
ui::DataGrid* grid(QWidget* parent, const char* name, std::initializer_list<int> widths, int from = 0) {
    auto* g = ui::documentGrid(parent, name);
    g->setReadOnly(true);
    ui::setColumnWidths(g, widths, from);
    return g;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    return ui::namedButton(caption, QString::fromUtf8(name), parent, ui::kNoAutoDefault);
}

// The open test comes first, so a closed dataset counts as having no rows and isEmpty() is asked
// only of an open one.
bool hasRows(const db::Dataset& ds) { return ds.isOpen() && !ds.isEmpty(); }

// Every product line and every material use of a period: up to a year of rows, read in steps in the window.
std::array<db::Dataset*, 2> readInSteps() {
    auto& dm = korvexsDMForm();
    // OpenWindow turns step reading on and FormClose turns it off through this one list, so the
    // two cannot drift apart.
    return {&dm.ADOQ_scdmx, &dm.ADOQ_sccpplmx};
}

// Works for each query that names its bounds time1 and time2. Other parameters, such as spbh, must
// be set by the caller beforehand, since the query opens at once; they have to survive the close
// here.
void openPeriod(db::Dataset& ds, const QString& from, const QString& to) {
    ds.close();
    ds.param(QStringLiteral("time1"), from).param(QStringLiteral("time2"), to).open();
}

// code or name containing the trimmed text; none when it is empty
db::Filter narrowing(const char* code, const char* name, const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return {};
    // With " A01 " typed, the search text is "A01", and a row stays when its code is "XA01" or
    // when its name contains "A01".
    return db::contains(QString::fromUtf8(code), t) || db::contains(QString::fromUtf8(name), t);
}

// A page of an upper grid over a captioned lower one, or the upper grid alone.
QWidget* splitPage(QWidget* parent, ui::DataGrid* upper, const QString& caption, ui::DataGrid* lower) {
    auto* page = new QWidget(parent);
    auto* splitter = new QSplitter(Qt::Vertical, page);
    // The grids were created as children of the tab; adding them here moves them under the
    // splitter, which then owns and sizes them.
    splitter->addWidget(upper);
    if (lower) {
        auto* below = new QWidget(splitter);
        auto* l = new QVBoxLayout(below);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new QLabel(caption, below));
        l->addWidget(lower, 1);
        splitter->addWidget(below);
    }
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    return page;
}

}  // namespace

// Only builds widgets and connections. No dataset is attached here, so the grids have nothing to
// show until OpenWindow runs.
TsccxForm::TsccxForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("sccxForm"));
    setWindowTitle(QStringLiteral("生产加工查询"));
    resize(860, 600);
    PageControl1 = ui::named(new QTabWidget(this), "PageControl1");

    // Builds one tab and stores its controls in the caller's members through the references.
    // `names` must hold nine entries in this order: two dates, the search text, the query, all,
    // print and exit buttons, then the summary and detail buttons. The stack is returned empty,
    // and the caller has to add the summary page first and the detail page second.
    auto makeTab = [this](const QString& caption, const QString& textCaption, ui::DateEdit*& from, ui::DateEdit*& to,
                          QLineEdit*& text, QPushButton*& query, QPushButton*& all, QPushButton*& print,
                          QPushButton*& leave, QRadioButton*& summary, QRadioButton*& detail,
                          QStackedWidget*& pages, const char* names[]) {
        auto* tab = new QWidget(PageControl1);
        PageControl1->addTab(tab, caption);
        from = ui::named(new ui::DateEdit(tab), names[0]);
        to = ui::named(new ui::DateEdit(tab), names[1]);
        text = ui::namedLineEdit(QString::fromUtf8(names[2]), tab);
        query = button(tab, names[3], QStringLiteral("查询"));
        all = button(tab, names[4], QStringLiteral("全部"));
        print = button(tab, names[5], QStringLiteral("打印"));
        leave = button(tab, names[6], QStringLiteral("退出"));
        summary = ui::named(new QRadioButton(QStringLiteral("汇总表"), tab), names[7]);
        detail = ui::named(new QRadioButton(QStringLiteral("明细表"), tab), names[8]);
        auto* group = new QButtonGroup(tab);
        group->addButton(summary, 0);
        group->addButton(detail, 1);
        pages = new QStackedWidget(tab);
        // The button ids 0 and 1 double as page indexes. idClicked comes from a click and not from
        // setChecked(), which is why OpenWindow also sets the pages itself. The stack pointer is
        // captured by value, after it has been assigned.
        ui::on(group, &QButtonGroup::idClicked, this, [pages](int id) { pages->setCurrentIndex(id); });
        auto* head = new QHBoxLayout;
        head->addWidget(new QLabel(QStringLiteral("查询日期："), tab));
        head->addWidget(from);
        head->addWidget(new QLabel(QStringLiteral("至"), tab));
        head->addWidget(to);
        head->addWidget(new QLabel(textCaption, tab));
        head->addWidget(text, 1);
        head->addWidget(query);
        head->addWidget(all);
        auto* views = new QHBoxLayout;
        views->addWidget(summary);
        views->addWidget(detail);
        views->addStretch(1);
        views->addWidget(print);
        views->addWidget(leave);
        auto* layout = new QVBoxLayout(tab);
        layout->addLayout(head);
        layout->addLayout(views);
        layout->addWidget(pages, 1);
        return tab;
    };

    const char* productNames[] = {"DateEdit1", "DateEdit2", "Edit1", "BitBtn2", "SpeedButton1", "SpeedButton2",
                                  "SpeedButton4", "RadioButton1", "RadioButton2"};
    QWidget* t1 = makeTab(QStringLiteral("生产产品查询"), QStringLiteral("产品编号或名称："), DateEdit1, DateEdit2, Edit1,
                          BitBtn2, SpeedButton1, SpeedButton2, SpeedButton4, RadioButton1, RadioButton2, PageControl2,
                          productNames);
    DBGrid1 = grid(t1, "DBGrid1", {90, 130, 80, 80, 80, 100, 80, 80});
    DBGrid2 = grid(t1, "DBGrid2", {70, 80, 70, 60, 60, 70, 70, 70, 70, 98});
    DBGrid3 = grid(t1, "DBGrid3", {70, 80, 70, 100, 60, 60, 70, 60, 60, 60, 150});
    // The eleven widths above cover columns 0 to 10, so this hides the twelfth; it stays in the
    // dataset.
    DBGrid3->setColumnHidden(11);
    // Seven widths starting at 1 cover columns 1 to 7, leaving out column 0, which is hidden next.
    DBGrid4 = grid(t1, "DBGrid4", {95, 95, 150, 95, 95, 95, 95}, 1);
    DBGrid4->setColumnHidden(0);
    // The adding order fixes the indexes: the summary page becomes 0 and the detail page 1,
    // matching the radio button ids.
    PageControl2->addWidget(splitPage(t1, DBGrid1, QStringLiteral("  产品明细："), DBGrid2));
    PageControl2->addWidget(splitPage(t1, DBGrid3, QStringLiteral("  生产产品配料信息："), DBGrid4));

    const char* materialNames[] = {"DateEdit3", "DateEdit4", "Edit2", "BitBtn1", "SpeedButton5", "SpeedButton6",
                                   "SpeedButton8", "RadioButton3", "RadioButton4"};
    QWidget* t2 = makeTab(QStringLiteral("配料信息查询"), QStringLiteral("配料编号或名称："), DateEdit3, DateEdit4, Edit2,
                          BitBtn1, SpeedButton5, SpeedButton6, SpeedButton8, RadioButton3, RadioButton4, PageControl3,
                          materialNames);
    DBGrid5 = grid(t2, "DBGrid5", {100, 160, 80, 120, 80, 80, 100});
    DBGrid6 = grid(t2, "DBGrid6", {70, 80, 60, 60, 90, 60, 60, 60, 60, 60, 150});
    DBGrid7 = grid(t2, "DBGrid7", {70, 80, 70, 70, 90, 50, 50, 70, 70, 70, 150});
    PageControl3->addWidget(splitPage(t2, DBGrid5, QStringLiteral("  配料明细："), DBGrid6));
    // The detail view of materials has no dependent list, so the page holds the single grid and
    // the caption goes unused.
    PageControl3->addWidget(splitPage(t2, DBGrid7, {}, nullptr));
    (new QVBoxLayout(this))->addWidget(PageControl1);

    ui::on(BitBtn2, &QPushButton::clicked, this, &TsccxForm::BitBtn2Click);
    ui::on(SpeedButton1, &QPushButton::clicked, this, &TsccxForm::SpeedButton1Click);
    ui::on(BitBtn1, &QPushButton::clicked, this, &TsccxForm::BitBtn1Click);
    ui::on(SpeedButton5, &QPushButton::clicked, this, &TsccxForm::SpeedButton5Click);
    ui::on(DBGrid1, &ui::DataGrid::cellClicked, this, [this] { DBGrid1CellClick(); });
    ui::on(DBGrid3, &ui::DataGrid::cellClicked, this, [this] { DBGrid3CellClick(); });
    ui::on(DBGrid5, &ui::DataGrid::cellClicked, this, [this] { DBGrid5CellClick(); });
    ui::on(SpeedButton2, &QPushButton::clicked, this, &TsccxForm::SpeedButton2Click);
    ui::on(SpeedButton6, &QPushButton::clicked, this, &TsccxForm::SpeedButton6Click);
    ui::on(SpeedButton4, &QPushButton::clicked, this, &TsccxForm::SpeedButton4Click);
    // Both exit buttons share one slot, because leaving ends the whole window and not just a tab.
    ui::on(SpeedButton8, &QPushButton::clicked, this, &TsccxForm::SpeedButton4Click);
    ui::ExitGuard::install(this, [this] { reject(); });
}

// Everything is set anew on each opening, since the form object may still carry the inputs of an
// earlier use. The order matters: release the datasets, switch on step reading, open each one on
// the empty period, attach the grids, and only then show the window.
void TsccxForm::OpenWindow() {
    auto& dm = korvexsDMForm();
    const QDate today = QDate::currentDate();
    // The period starts as the current month up to today: on 17 May it runs from 1 May to 17 May.
    const QDate first(today.year(), today.month(), 1);
    for (ui::DateEdit* d : {DateEdit1, DateEdit3}) d->setDate(first);
    for (ui::DateEdit* d : {DateEdit2, DateEdit4}) d->setDate(today);
    Edit1->clear();
    Edit2->clear();
    for (QRadioButton* r : {RadioButton1, RadioButton3}) r->setChecked(true);
    // Checking a radio button in code does not turn the page, so the stacks are brought in line
    // with the summary buttons here.
    PageControl2->setCurrentIndex(0);
    PageControl3->setCurrentIndex(0);
    // Starts from closed datasets without filters, whatever state they were left in. It must come
    // before the step reading is set below, because it also switches that off.
    FormClose();
    // The long lists show their first screens at once and read the rest while the window is open, in
    // steps of some 20 ms each: a smaller step repaints the window more often than it reads.
    for (db::Dataset* ds : readInSteps()) ds->setIncremental(ui::DataGrid::kFittedRows, 16000);
    openPeriod(dm.ADOQ_scdhz, kNoneFrom, kNoneTo);
    DBGrid1->setDataset(&dm.ADOQ_scdhz);
    ShowProductLines(kPlaceholder, kNoneFrom, kNoneTo);
    openPeriod(dm.ADOQ_scdmx, kNoneFrom, kNoneTo);
    DBGrid3->setDataset(&dm.ADOQ_scdmx);
    // Line number 0 does here what the placeholder code does for the other lower lists: the query
    // opens although no line is chosen.
    ShowLineMaterials(0);
    dm.OpenMaterialSummary(kNoneFrom, kNoneTo);
    DBGrid5->setDataset(&dm.ADOQ_scplhz);
    ShowMaterialUses(kPlaceholder, kNoneFrom, kNoneTo);
    openPeriod(dm.ADOQ_sccpplmx, kNoneFrom, kNoneTo);
    DBGrid7->setDataset(&dm.ADOQ_sccpplmx);
    PageControl1->setCurrentIndex(0);
    ui::showModal(this);
}

// Fills the lower grid with the lines of one product. The query is closed before its code changes,
// and openPeriod then adds the dates and opens it.
void TsccxForm::ShowProductLines(const QString& code, const QString& from, const QString& to) {
    auto& l = korvexsDMForm().ADOQ_scdhzmx;
    l.close();
    l.param(QStringLiteral("spbh"), code);
    openPeriod(l, from, to);
    DBGrid2->setDataset(&l);
}

// Needs no period, because the line number alone selects the production line whose materials are
// shown.
void TsccxForm::ShowLineMaterials(qint64 lineId) {
    auto& m = korvexsDMForm().ADOQ_scdplmx;
    m.close();
    m.param(QStringLiteral("sjbh"), lineId).open();
    DBGrid4->setDataset(&m);
}

// The material tab's counterpart of ShowProductLines, with the material code bound as plbh.
void TsccxForm::ShowMaterialUses(const QString& code, const QString& from, const QString& to) {
    auto& u = korvexsDMForm().ADOQ_scplmx;
    u.close();
    u.param(QStringLiteral("plbh"), code);
    openPeriod(u, from, to);
    DBGrid6->setDataset(&u);
}

// Refills all four product lists. With `narrowed` false the search text is ignored even when
// something is typed. Summary and detail get the same filter, so switching views keeps the same
// selection.
void TsccxForm::QueryProducts(bool narrowed) {
    auto& dm = korvexsDMForm();
    ui::BusyCursor busy;
    const QString from = DateEdit1->dateText(), to = DateEdit2->dateText();
    const db::Filter filter = narrowed ? narrowing("产品编号", "产品名称", Edit1->text()) : db::Filter{};
    try {
        auto& summary = dm.ADOQ_scdhz;
        // The filter of the last query goes first, so it does not act on the new period's rows;
        // the new one is set once the summary is open.
        summary.clearFilter();
        openPeriod(summary, from, to);
        summary.setFilter(filter);
        DBGrid1->setDataset(&summary);
        // Taken after filtering, so the lower grid follows the row that is current among those
        // left, or gets the placeholder when none matched.
        ShowProductLines(hasRows(summary) ? summary.fieldText(QStringLiteral("产品编号")) : kPlaceholder, from, to);
        auto& lines = dm.ADOQ_scdmx;
        // Closed before the filter changes, so the new filter is not run over rows of the previous
        // query.
        lines.close();
        lines.setFilter(filter);   // before the reading, so the rows read in steps meet it as they come
        openPeriod(lines, from, to);
        DBGrid3->setDataset(&lines);
        // The materials shown belong to the detail list's current line; an empty list passes 0.
        ShowLineMaterials(hasRows(lines) ? lines.field(QStringLiteral("编号")).toLongLong() : 0);
    } catch (const db::Error& e) {
        ui::error(e.text());
    }
}

// Follows the same path as QueryProducts for materials, with two differences: the summary is
// opened by the data module instead of openPeriod, and the detail list has no dependent grid to
// refill.
void TsccxForm::QueryMaterials(bool narrowed) {
    auto& dm = korvexsDMForm();
    ui::BusyCursor busy;
    const QString from = DateEdit3->dateText(), to = DateEdit4->dateText();
    const db::Filter filter = narrowed ? narrowing("配料编号", "配料名称", Edit2->text()) : db::Filter{};
    try {
        // The summary writes its scratch table: the lines still reading from the last query are dropped
        // first, not read to their end for nothing.
        dm.ADOQ_sccpplmx.close();
        auto& summary = dm.ADOQ_scplhz;
        summary.clearFilter();
        dm.OpenMaterialSummary(from, to);
        summary.setFilter(filter);
        DBGrid5->setDataset(&summary);
        ShowMaterialUses(hasRows(summary) ? summary.fieldText(QStringLiteral("配料编号")) : kPlaceholder, from, to);
        auto& lines = dm.ADOQ_sccpplmx;
        // The list was closed at the top, so the filter is in place before its first row is read.
        lines.setFilter(filter);
        openPeriod(lines, from, to);
        DBGrid7->setDataset(&lines);
    } catch (const db::Error& e) {
        ui::error(e.text());
    }
}

// The query buttons pass true and apply the search text; the buttons for everything pass false and
// keep only the period.
void TsccxForm::BitBtn2Click() { QueryProducts(true); }
void TsccxForm::SpeedButton1Click() { QueryProducts(false); }
void TsccxForm::BitBtn1Click() { QueryMaterials(true); }
void TsccxForm::SpeedButton5Click() { QueryMaterials(false); }

// Relies on the click having moved the dataset to the clicked row: the code is read from the
// current record, not from the cell.
void TsccxForm::DBGrid1CellClick() {
    const auto& summary = korvexsDMForm().ADOQ_scdhz;
    ShowProductLines(hasRows(summary) ? summary.fieldText(QStringLiteral("产品编号")) : kPlaceholder,
                     DateEdit1->dateText(), DateEdit2->dateText());
}

// Uses the line's number and not the product code, since one product can have several lines in the
// period.
void TsccxForm::DBGrid3CellClick() {
    const auto& lines = korvexsDMForm().ADOQ_scdmx;
    ShowLineMaterials(hasRows(lines) ? lines.field(QStringLiteral("编号")).toLongLong() : 0);
}

void TsccxForm::DBGrid5CellClick() {
    const auto& summary = korvexsDMForm().ADOQ_scplhz;
    ShowMaterialUses(hasRows(summary) ? summary.fieldText(QStringLiteral("配料编号")) : kPlaceholder,
                     DateEdit3->dateText(), DateEdit4->dateText());
}

// The checked view decides which list is printed, the summary or the detail. The dataset on screen
// is handed over itself, so no query is run here.
void TsccxForm::SpeedButton2Click() {
    auto& dm = korvexsDMForm();
    const QString period = ProductionQueryPeriod(DateEdit1->dateText(), DateEdit2->dateText());
    if (RadioButton1->isChecked()) PrintProductionQuery(ProductionQueryList::Products, period, dm.ADOQ_scdhz);
    else PrintProductionQuery(ProductionQueryList::ProductLines, period, dm.ADOQ_scdmx);
}

// The same choice for the material tab, with that tab's own dates in the period text.
void TsccxForm::SpeedButton6Click() {
    auto& dm = korvexsDMForm();
    const QString period = ProductionQueryPeriod(DateEdit3->dateText(), DateEdit4->dateText());
    if (RadioButton3->isChecked()) PrintProductionQuery(ProductionQueryList::Materials, period, dm.ADOQ_scplhz);
    else PrintProductionQuery(ProductionQueryList::MaterialLines, period, dm.ADOQ_sccpplmx);
}

// Called by OpenWindow before it opens anything and by both ways out of the window, so it has to
// cope with datasets that are already closed.
void TsccxForm::FormClose() {
    auto& dm = korvexsDMForm();
    // Closed before the filters go, so what a list has not read yet is dropped, not read for nothing; then
    // read at open again, as elsewhere.
    for (db::Dataset* ds : {&dm.ADOQ_scdhz, &dm.ADOQ_scdhzmx, &dm.ADOQ_scdmx, &dm.ADOQ_scdplmx, &dm.ADOQ_scplhz,
                            &dm.ADOQ_scplmx, &dm.ADOQ_sccpplmx})
        ds->close();
    // Only these four ever get a filter from this window; the three lower lists are narrowed by
    // their parameters instead.
    for (db::Dataset* ds : {&dm.ADOQ_scdhz, &dm.ADOQ_scdmx, &dm.ADOQ_scplhz, &dm.ADOQ_sccpplmx}) ds->clearFilter();
    // Comes after the closing, so the changed reading mode applies from the next opening of these
    // datasets.
    for (db::Dataset* ds : readInSteps()) ds->setIncremental(0);
}

void TsccxForm::SpeedButton4Click() {
    // accept() does not pass through reject(), so the datasets have to be released here as well.
    FormClose();
    accept();
}

// The exit guard's callback ends here. The datasets are released before the base class ends the
// modal loop.
void TsccxForm::reject() {
    FormClose();
    QDialog::reject();
}

void OpenSccx() { forms::get<TsccxForm>().OpenWindow(); }
