/*
 * Runs the performance page: it rebuilds the table 业务员业绩 for a period and salesperson, then shows
 * it as a grid, a bar chart and a list of customers behind the current row. Prepare must run
 * before use, as it fills the choices, opens both datasets and binds the grids; Close releases the
 * data again. BuildSalespersonPerformance closes the list, rebuilds the table and reopens it.
 * ShowDetail then keeps caption and customers in step with the row. The datasets belong to the
 * shared data module, not to the page.
 */
#include "statistics/ywyyj.h"

#include <QComboBox>
#include <QCursor>
#include <QDate>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "data/korvexsDM.h"
#include "statistics/charts.h"
#include "statistics/performance.h"
#include "statistics/salespersonstats.h"
#include "statistics/ywyyjreport.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/forms.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"

namespace {

// Stands in for a name when there is no current salesperson. The detail query is still run with
// it, so the lower grid has its columns but, as no employee is expected to bear this name, no
// rows.
const QString kPlaceholder = QStringLiteral("XXXYYYZZZ");
const QString kPlaceholderDate = QStringLiteral("2010-01-01");
const QString kName = QStringLiteral("业务员名称");

// The open check comes first, so isEmpty is not asked of a closed dataset.
bool hasRow(const db::Dataset& d) { return d.isOpen() && !d.isEmpty(); }

// The query is closed before its parameters change and then opened again, so the rows always
// belong to the values just passed. The three parameter names must match those in the query text.
db::Dataset& openDetail(const QString& person, const QString& from, const QString& to) {
    auto& detail = korvexsDMForm().ADOQ_ywyyjmx;
    detail.close();
    detail.param(QStringLiteral("jbr"), person).param(QStringLiteral("time1"), from).param(QStringLiteral("time2"), to);
    return detail.open();
}

QString periodOf(const ui::DateEdit* from, const ui::DateEdit* to) {
    return QStringLiteral("查询日期：") + from->dateText() + QStringLiteral("至") + to->dateText();
}

}  // namespace

// Builds the controls and connects them but loads no data; that is left to Prepare.
SalespersonPerformancePage::SalespersonPerformancePage(QWidget* parent) : QWidget(parent) {
    DateEdit3 = ui::named(new ui::DateEdit(this), "DateEdit3");
    DateEdit4 = ui::named(new ui::DateEdit(this), "DateEdit4");
    ComboBox2 = ui::named(new QComboBox(this), "ComboBox2");
    BitBtn2 = ui::namedButton(QStringLiteral("查询"), QStringLiteral("BitBtn2"), this, ui::kNoAutoDefault);
    SpeedButton5 = ui::namedButton(QStringLiteral("打印"), QStringLiteral("SpeedButton5"), this, ui::kNoAutoDefault);
    SpeedButton6 = ui::namedButton(QStringLiteral("退出"), QStringLiteral("SpeedButton6"), this, ui::kNoAutoDefault);
    PopupMenu2 = ui::named(new QMenu(this), "PopupMenu2");
    QAction* table = PopupMenu2->addAction(QStringLiteral("业务员业绩统计"));
    QAction* detail = PopupMenu2->addAction(QStringLiteral("业务员业绩明细"));
    PageControl3 = ui::named(new QTabWidget(this), "PageControl3");
    DBGrid6 = ui::documentGrid(PageControl3, "DBGrid6");
    DBGrid7 = ui::documentGrid(PageControl3, "DBGrid7");
    Label8 = ui::named(new QLabel(this), "Label8");
    QPalette red = Label8->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    Label8->setPalette(red);
    Chart1 = ui::named(new StatChart(QStringLiteral("员工销售额分析"), StatChart::LegendRight, PageControl3), "Chart1");

    // The upper half holds the performance grid, the lower half the caption with the customers'
    // grid. The splitter becomes the first tab, which Prepare selects, and the chart the second.
    auto* split = new QSplitter(Qt::Vertical, PageControl3);
    split->addWidget(DBGrid6);
    auto* bottom = new QWidget(split);
    auto* bl = new QVBoxLayout(bottom);
    bl->setContentsMargins(0, 0, 0, 0);
    bl->addLayout(ui::buttonRow({new QLabel(QStringLiteral("业务员业绩明细："), bottom), Label8, ui::stretch}));
    bl->addWidget(DBGrid7, 1);
    split->addWidget(bottom);
    PageControl3->addTab(split, QStringLiteral("表格显示"));
    PageControl3->addTab(Chart1, QStringLiteral("图形显示"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(ui::buttonRow({SpeedButton5, SpeedButton6, ui::stretch}));
    layout->addLayout(ui::buttonRow({new QLabel(QStringLiteral("查询日期："), this), DateEdit3,
                                     new QLabel(QStringLiteral("至"), this), DateEdit4,
                                     new QLabel(QStringLiteral("业务员名称："), this), ComboBox2, BitBtn2, ui::stretch}));
    layout->addWidget(PageControl3, 1);

    ui::on(BitBtn2, &QPushButton::clicked, this, &SalespersonPerformancePage::BuildSalespersonPerformance);
    ui::on(SpeedButton5, &QPushButton::clicked, this, &SalespersonPerformancePage::SpeedButton5Click);
    ui::on(SpeedButton6, &QPushButton::clicked, this, [this] {
        // onExit is tested at the click, so the owner can set it after construction, and without
        // one the button does nothing. Calling an empty std::function would throw.
        if (onExit) onExit();
    });
    ui::on(table, &QAction::triggered, this, &SalespersonPerformancePage::PrintPerformance);
    ui::on(detail, &QAction::triggered, this, &SalespersonPerformancePage::PrintPerformanceDetail);
    // the detail and the caption follow the current row however it moves
    ui::on(&korvexsDMForm().ADODS_ywyyj, &db::Dataset::currentChanged, this, [this](int) {
        // With the list closed, ShowDetail would take the placeholder branch and open the detail
        // query again for nothing.
        if (korvexsDMForm().ADODS_ywyyj.isOpen()) ShowDetail();
    });
}

void SalespersonPerformancePage::Prepare() {
    auto& dm = korvexsDMForm();
    FillSalespersonChoices(ComboBox2);
    const QDate today = QDate::currentDate();
    // The period runs from the first of the month to today: on 17 March it is 1 March to 17 March.
    DateEdit3->setDate(QDate(today.year(), today.month(), 1));
    DateEdit4->setDate(today);
    Label8->clear();
    Chart1->clear();
    // The list is closed before its table is emptied and reopened afterwards, so it cannot go on
    // showing deleted rows.
    dm.ADODS_ywyyj.close();
    dm.mainADOC.exec(QStringLiteral("delete from [业务员业绩]"));
    dm.ADODS_ywyyj.open();
    openDetail(kPlaceholder, kPlaceholderDate, kPlaceholderDate);
    // Prepare runs at each opening of the window, so a grid that already has its dataset is not
    // bound again. The widths below go by position and are set once both datasets are open.
    if (DBGrid6->dataset() != &dm.ADODS_ywyyj) DBGrid6->setDataset(&dm.ADODS_ywyyj);
    if (DBGrid7->dataset() != &dm.ADOQ_ywyyjmx) DBGrid7->setDataset(&dm.ADOQ_ywyyjmx);
    ui::setColumnWidths(DBGrid6, {160, 110, 110, 110, 110, 110, 110});
    ui::setColumnWidths(DBGrid7, {253, 190, 190, 190});
    PageControl3->setCurrentIndex(0);
}

void SalespersonPerformancePage::Close() {
    auto& dm = korvexsDMForm();
    dm.ADODS_ywyyj.close();
    dm.ADOQ_ywyyjmx.close();
    Chart1->clear();
}

// The list stays closed while its table is rewritten. On a failure it is reopened, so the page
// remains usable, and the exception goes on to the caller.
void SalespersonPerformancePage::BuildSalespersonPerformance() {
    auto& dm = korvexsDMForm();
    ui::BusyCursor busy;
    dm.ADODS_ywyyj.close();
    // Index 0 is the entry for everyone and -1 means nothing is chosen; both give an empty name,
    // which asks for all salespersons.
    const QString person = ComboBox2->currentIndex() > 0 ? ComboBox2->currentText().trimmed() : QString();
    try {
        RebuildSalespersonPerformance(dm.mainADOC, DateEdit3->dateText(), DateEdit4->dateText(), person);
    } catch (...) {
        dm.ADODS_ywyyj.open();   // the last table, as it was
        throw;
    }
    dm.ADODS_ywyyj.open();
    // Called directly so that caption and customers are right even when the result is empty and
    // there is no row to move to.
    ShowDetail();
    Chart1->showBars(ChartPointsOf(dm.ADODS_ywyyj, kName, QStringLiteral("合计金额")));
}

// Without a row the caption is blank and the placeholder is queried, which clears customers left
// over from the previous row.
void SalespersonPerformancePage::ShowDetail() {
    auto& list = korvexsDMForm().ADODS_ywyyj;
    const bool any = hasRow(list);
    const QString name = any ? list.fieldText(kName) : QString();
    Label8->setText(name);
    openDetail(any ? name : kPlaceholder, DateEdit3->dateText(), DateEdit4->dateText());
}

// popup returns at once; the printing starts from the two menu actions connected in the
// constructor.
void SalespersonPerformancePage::SpeedButton5Click() { PopupMenu2->popup(QCursor::pos()); }

void SalespersonPerformancePage::PrintPerformance() {
    auto& list = korvexsDMForm().ADODS_ywyyj;
    // An open list without rows still prints, as an empty table. The detail printout below needs a
    // current row because its title carries the name.
    if (!list.isOpen()) return;
    forms::get<TywyyjreportForm>().Print(QStringLiteral("业务员业绩统计"), periodOf(DateEdit3, DateEdit4), list);
}

void SalespersonPerformancePage::PrintPerformanceDetail() {
    auto& list = korvexsDMForm().ADODS_ywyyj;
    if (!hasRow(list)) return;
    forms::get<TywyyjmxreportForm>().Print(QStringLiteral("业务员业绩明细（") + list.fieldText(kName) + QStringLiteral("）"),
                                           periodOf(DateEdit3, DateEdit4), korvexsDMForm().ADOQ_ywyyjmx);
}
