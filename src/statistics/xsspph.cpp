/*
 * Runs the modal sales ranking window, with one page for products and one for customers, each
 * shown as a grid and as a chart. Opening resets the controls and opens the datasets over an empty
 * period. A query then detaches the grid, reopens the dataset under the typed filter, attaches the
 * grid again and collects the chart's points. Drawing waits until the chart tab is in front, which
 * one flag per chart keeps track of. The datasets belong to the shared data module, so leaving the
 * window clears and closes them.
 */
#include "statistics/xsspph.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPen>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/docwindow.h"
#include "data/korvexsDM.h"
#include "db/error.h"
#include "statistics/xskhphreport.h"
#include "statistics/xsspphreport.h"
#include "stockquery/jthck.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/exitguard.h"
#include "ui/forms.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"

namespace {

using ui::named;

const QString kAllWarehouses = QStringLiteral("所有仓库");
const QString kCode = QStringLiteral("商品编号");
const QString kName = QStringLiteral("商品名称");
const QString kCustomer = QStringLiteral("客户名称");
// Both placeholder dates of the Part give a period that could hold a real sale; an empty period cannot.
const QString kNoPeriodFrom = QStringLiteral("2010-01-02");
const QString kNoPeriodTo = QStringLiteral("2010-01-01");

// Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a field could
// then click one; hence the flag for every button made here.
QPushButton* toolButton(const char* text, const char* name, QWidget* parent) {
    return ui::namedButton(QString::fromUtf8(text), QString::fromUtf8(name), parent, ui::kNoAutoDefault);
}

ui::DataGrid* rankingGrid(QWidget* parent, const char* name) {
    auto* g = named(new ui::DataGrid(parent), name);
    g->setRowSelect(true);
    g->setReadOnly(true);
    g->setTitlesCentred(true);
    return g;
}

// The entries are more than captions: RebuildChart1 and RebuildChart2 pass the chosen text to
// ChartPointsOf to name the figure, so a changed wording changes what is asked for.
QComboBox* figureChoice(QWidget* parent, const char* name) {
    auto* c = named(new QComboBox(parent), name);
    c->addItems({QStringLiteral("总销售额"), QStringLiteral("销售数量"), QStringLiteral("销售利润")});
    return c;
}

// Code or name contains the typed text, taken as characters.
void applyNameFilter(db::Dataset& rows, const QLineEdit* edit) {
    // The old filter goes first, so that blank or all-space text shows every row instead of
    // keeping the previous search.
    rows.clearFilter();
    const QString text = edit->text().trimmed();
    if (!text.isEmpty()) rows.setFilter(db::contains(kCode, text) || db::contains(kName, text));
}

// Only arranges widgets the caller has made; adding them to the layout makes them children of the
// bar. Without a warehouse box its label is left out too, as on the customer page.
QWidget* periodBar(QWidget* page, ui::DateEdit* from, ui::DateEdit* to, QLineEdit* name, QPushButton* query,
                   QComboBox* warehouse = nullptr) {
    auto* bar = new QWidget(page);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(QStringLiteral("查询日期："), bar));
    row->addWidget(from);
    row->addWidget(new QLabel(QStringLiteral("至"), bar));
    row->addWidget(to);
    if (warehouse) {
        row->addWidget(new QLabel(QStringLiteral("仓库名称："), bar));
        row->addWidget(warehouse);
    }
    row->addWidget(new QLabel(QStringLiteral("商品名称："), bar));
    row->addWidget(name);
    row->addWidget(query);
    row->addStretch(1);
    return bar;
}

}  // namespace

TxsspphForm::TxsspphForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("xsspphForm"));
    setWindowTitle(QStringLiteral("商品销售排行"));
    resize(900, 600);
    // CustomizeWindowHint drops the default title bar hints, so each wanted one is listed;
    // minimising is not among them.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);

    PageControl1 = named(new QTabWidget(this), "PageControl1");

    // page 1
    auto* page1 = new QWidget(PageControl1);
    DateEdit1 = named(new ui::DateEdit(page1), "DateEdit1");
    DateEdit2 = named(new ui::DateEdit(page1), "DateEdit2");
    ComboBox1 = named(new QComboBox(page1), "ComboBox1");
    ComboBox1->setMinimumWidth(110);
    Edit1 = ui::namedLineEdit(QStringLiteral("Edit1"), page1);
    BitBtn1 = toolButton("查询", "BitBtn1", page1);
    SpeedButton1 = toolButton("打印", "SpeedButton1", page1);
    SpeedButton2 = toolButton("进货参考", "SpeedButton2", page1);
    SpeedButton3 = toolButton("退货参考", "SpeedButton3", page1);
    SpeedButton4 = toolButton("退出", "SpeedButton4", page1);
    PageControl2 = named(new QTabWidget(page1), "PageControl2");
    DBGrid1 = rankingGrid(PageControl2, "DBGrid1");
    PageControl2->addTab(DBGrid1, QStringLiteral("表格显示"));
    auto* chartPage1 = new QWidget(PageControl2);
    ComboBox2 = figureChoice(chartPage1, "ComboBox2");
    RadioButton1 = named(new QRadioButton(QStringLiteral("柱状显示"), chartPage1), "RadioButton1");
    RadioButton2 = named(new QRadioButton(QStringLiteral("饼状显示"), chartPage1), "RadioButton2");
    DBChart1 = named(new StatChart(QStringLiteral("商品销售基本排行"), StatChart::LegendRight, chartPage1), "DBChart1");
    {
        auto* l = new QVBoxLayout(chartPage1);
        auto* choice = new QHBoxLayout;
        choice->addWidget(new QLabel(QStringLiteral("显示内容："), chartPage1));
        choice->addWidget(ComboBox2);
        choice->addWidget(RadioButton1);
        choice->addWidget(RadioButton2);
        choice->addStretch(1);
        l->addLayout(choice);
        l->addWidget(DBChart1, 1);
    }
    PageControl2->addTab(chartPage1, QStringLiteral("图形显示"));
    {
        auto* l = new QVBoxLayout(page1);
        l->addLayout(ui::buttonRow({SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, ui::stretch}));
        l->addWidget(periodBar(page1, DateEdit1, DateEdit2, Edit1, BitBtn1, ComboBox1));
        l->addWidget(PageControl2, 1);
    }
    PageControl1->addTab(page1, QStringLiteral("商品销售基本排行"));

    // page 2
    auto* page2 = new QWidget(PageControl1);
    DateEdit3 = named(new ui::DateEdit(page2), "DateEdit3");
    DateEdit4 = named(new ui::DateEdit(page2), "DateEdit4");
    Edit2 = ui::namedLineEdit(QStringLiteral("Edit2"), page2);
    BitBtn2 = toolButton("查询", "BitBtn2", page2);
    SpeedButton5 = toolButton("打印", "SpeedButton5", page2);
    SpeedButton6 = toolButton("退出", "SpeedButton6", page2);
    PageControl3 = named(new QTabWidget(page2), "PageControl3");
    DBGrid2 = rankingGrid(PageControl3, "DBGrid2");
    PageControl3->addTab(DBGrid2, QStringLiteral("表格显示"));
    auto* chartPage2 = new QWidget(PageControl3);
    ComboBox3 = figureChoice(chartPage2, "ComboBox3");
    DBChart2 = named(new StatChart(QStringLiteral("商品销售客户排行"), StatChart::LegendRight, chartPage2), "DBChart2");
    {
        auto* l = new QVBoxLayout(chartPage2);
        auto* choice = new QHBoxLayout;
        choice->addWidget(new QLabel(QStringLiteral("显示内容："), chartPage2));
        choice->addWidget(ComboBox3);
        choice->addStretch(1);
        l->addLayout(choice);
        l->addWidget(DBChart2, 1);
    }
    PageControl3->addTab(chartPage2, QStringLiteral("图形显示"));
    {
        auto* l = new QVBoxLayout(page2);
        l->addLayout(ui::buttonRow({SpeedButton5, SpeedButton6, ui::stretch}));
        l->addWidget(periodBar(page2, DateEdit3, DateEdit4, Edit2, BitBtn2));
        l->addWidget(PageControl3, 1);
    }
    PageControl1->addTab(page2, QStringLiteral("商品销售客户排行"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);

    // Qt Charts draws no 3-D bars: a flat chart with its axes and a framed plot stands for that view.
    for (StatChart* c : {DBChart1, DBChart2}) {
        c->setTitleStyle(Qt::blue, true);
        c->chart()->setPlotAreaBackgroundVisible(true);
        c->chart()->setPlotAreaBackgroundBrush(Qt::white);
        c->chart()->setPlotAreaBackgroundPen(QPen(Qt::darkGray));
    }
    // Set before the signals are connected, because RebuildChart1 dereferences it and can run from
    // then on.
    productRows_ = &korvexsDMForm().ADOQ_spxsph;

    ui::on(BitBtn1, &QPushButton::clicked, this, &TxsspphForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &TxsspphForm::BitBtn2Click);
    ui::on(ComboBox2, &QComboBox::currentIndexChanged, this, [this](int) { RebuildChart1(); });
    // The radio buttons use clicked, not toggled: setChecked in OpenRanking then triggers no
    // rebuild, and a change of choice triggers one rather than two.
    ui::on(RadioButton1, &QRadioButton::clicked, this, [this] { RebuildChart1(); });
    ui::on(RadioButton2, &QRadioButton::clicked, this, [this] { RebuildChart1(); });
    ui::on(ComboBox3, &QComboBox::currentIndexChanged, this, [this](int) { RebuildChart2(); });
    ui::on(PageControl2, &QTabWidget::currentChanged, this, [this](int) { DrawCharts(); });
    ui::on(PageControl3, &QTabWidget::currentChanged, this, [this](int) { DrawCharts(); });
    ui::on(SpeedButton1, &QPushButton::clicked, this, &TxsspphForm::SpeedButton1Click);
    ui::on(SpeedButton2, &QPushButton::clicked, this, [] { OpenReferenceLists(0); });
    ui::on(SpeedButton3, &QPushButton::clicked, this, [] { OpenReferenceLists(1); });
    ui::on(SpeedButton4, &QPushButton::clicked, this, &TxsspphForm::ExitClick);
    ui::on(SpeedButton5, &QPushButton::clicked, this, &TxsspphForm::SpeedButton5Click);
    ui::on(SpeedButton6, &QPushButton::clicked, this, &TxsspphForm::ExitClick);
    ui::ExitGuard::install(this, [this] { ExitClick(); });
}

db::Dataset& TxsspphForm::ProductRows() const { return *productRows_; }

// The window can be opened repeatedly, so everything an earlier use may have left is reset before
// it is shown. A db::Error on the way is reported and the window stays unopened.
void TxsspphForm::OpenRanking() {
    auto& dm = korvexsDMForm();
    try {
        {
            const QSignalBlocker quiet(ComboBox1);
            FillChoices(ComboBox1, QStringLiteral("select [仓库名称] from [仓库]"));
            ComboBox1->insertItem(0, kAllWarehouses);
            // Inserting above the current entry moves the current index along with that entry, so
            // the first one has to be chosen explicitly. BitBtn1Click relies on index 0 meaning
            // all warehouses.
            ComboBox1->setCurrentIndex(0);
        }
        const QDate today = QDate::currentDate();
        // The default period runs from the first of the month to today: opened on 17 May, it is 1
        // to 17 May.
        const QDate monthStart(today.year(), today.month(), 1);
        DateEdit1->setDate(monthStart);
        DateEdit3->setDate(monthStart);
        DateEdit2->setDate(today);
        DateEdit4->setDate(today);
        ComboBox2->setCurrentIndex(0);
        ComboBox3->setCurrentIndex(0);
        Edit1->clear();
        Edit2->clear();
        RadioButton1->setChecked(true);
        chart1Bars_ = true;
        // A query for a single warehouse may have left the pointer on ADOQ_spxsphX.
        productRows_ = &dm.ADOQ_spxsph;
        for (db::Dataset* ds : {&dm.ADOQ_spxsph, &dm.ADOQ_khxsph}) {
            ds->close();
            ds->clearFilter();
            dm.OpenRanking(*ds, kNoPeriodFrom, kNoPeriodTo);
        }
        SetUpGrid1();
        SetUpGrid2();
        // Has to come after the combo boxes are set back: a changed index there runs the rebuilds
        // through the signals, and the points they collect must not outlive the reset.
        DiscardCharts();
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    }
    // These may emit currentChanged and so call DrawCharts, which finds both charts marked as
    // drawn and does nothing.
    PageControl1->setCurrentIndex(0);
    PageControl2->setCurrentIndex(0);
    PageControl3->setCurrentIndex(0);
    ui::showModal(this);
}

// BitBtn1Click comes here after success and failure alike, so the widths are set again each time
// the dataset is attached. They go by position and must follow the column order.
void TxsspphForm::SetUpGrid1() {
    DBGrid1->setDataset(productRows_);
    ui::setColumnWidths(DBGrid1, {125, 195, 125, 125, 125, 125});
}

void TxsspphForm::SetUpGrid2() {
    DBGrid2->setDataset(&korvexsDMForm().ADOQ_khxsph);
    ui::setColumnWidths(DBGrid2, {120, 180, 160, 120, 120, 120});
}

void TxsspphForm::BitBtn1Click() {
    auto& dm = korvexsDMForm();
    const ui::BusyCursor busy;
    try {
        // Detached, the grid does not follow the dataset through closing, filtering and reopening.
        DBGrid1->setDataset(nullptr);
        dm.ADOQ_spxsph.close();
        // Both are closed because the warehouse choice may have changed since the last query, and
        // the one no longer used should not stay open.
        dm.ADOQ_spxsphX.close();
        // No selection, index -1, counts as all warehouses too. That case opens ADOQ_spxsph with
        // an empty warehouse; a named warehouse opens ADOQ_spxsphX with its name.
        const bool allWarehouses = ComboBox1->currentIndex() <= 0;
        productRows_ = allWarehouses ? &dm.ADOQ_spxsph : &dm.ADOQ_spxsphX;
        applyNameFilter(*productRows_, Edit1);
        dm.OpenRanking(*productRows_, DateEdit1->dateText(), DateEdit2->dateText(),
                       allWarehouses ? QString() : ComboBox1->currentText());
    } catch (const db::Error& e) {
        // The grid is attached again before the message appears. Returning here skips
        // RebuildChart1, so the chart keeps its earlier points.
        SetUpGrid1();
        ui::error(e.text());
        return;
    }
    SetUpGrid1();
    RebuildChart1();
}

// The same sequence as BitBtn1Click, but with a single dataset, as this page offers no warehouse
// choice.
void TxsspphForm::BitBtn2Click() {
    auto& rows = korvexsDMForm().ADOQ_khxsph;
    const ui::BusyCursor busy;
    try {
        DBGrid2->setDataset(nullptr);
        rows.close();
        applyNameFilter(rows, Edit2);
        korvexsDMForm().OpenRanking(rows, DateEdit3->dateText(), DateEdit4->dateText());
    } catch (const db::Error& e) {
        SetUpGrid2();
        ui::error(e.text());
        return;
    }
    SetUpGrid2();
    RebuildChart2();
}

// Collects the points and the bar or pie choice at once, but leaves drawing to DrawCharts.
// Clearing the flag is what makes new points appear, at once if the chart tab is in front,
// otherwise on the next switch to it.
void TxsspphForm::RebuildChart1() {
    chart1Bars_ = RadioButton1->isChecked();
    chart1Points_ = ChartPointsOf(*productRows_, kName, ComboBox2->currentText());
    chart1Drawn_ = false;
    DrawCharts();
}

void TxsspphForm::RebuildChart2() {
    // Points are named after the customer here, not the product; DrawCharts always shows them as a
    // pie.
    chart2Points_ = ChartPointsOf(korvexsDMForm().ADOQ_khxsph, kCustomer, ComboBox3->currentText());
    chart2Drawn_ = false;
    DrawCharts();
}

// Tab 1 is the chart in both inner tab widgets. A query made from the table tab leaves the flag
// false; the first switch to tab 1 draws and sets it, and a second switch draws nothing.
void TxsspphForm::DrawCharts() {
    if (!chart1Drawn_ && PageControl2->currentIndex() == 1) {
        if (chart1Bars_)
            DBChart1->showBars(chart1Points_);
        else
            DBChart1->showPie(chart1Points_);
        chart1Drawn_ = true;
    }
    if (!chart2Drawn_ && PageControl3->currentIndex() == 1) {
        DBChart2->showPie(chart2Points_);
        chart2Drawn_ = true;
    }
}

// Prints what the inner tab shows: the chart on tab 1, otherwise the list of the dataset last
// queried.
void TxsspphForm::SpeedButton1Click() {
    if (PageControl2->currentIndex() == 1) {
        // Draws points that are still pending, so that the printed chart matches the current
        // choice.
        DrawCharts();
        PrintChart(*DBChart1, DBChart1->title());
        DBChart1->update();
        return;
    }
    PrintProductRanking(*productRows_, DateEdit1->dateText(), DateEdit2->dateText(), ComboBox1->currentText());
}

void TxsspphForm::SpeedButton5Click() {
    if (PageControl3->currentIndex() == 1) {
        DrawCharts();
        PrintChart(*DBChart2, DBChart2->title());
        DBChart2->update();
        return;
    }
    PrintCustomerRanking(korvexsDMForm().ADOQ_khxsph, DateEdit3->dateText(), DateEdit4->dateText());
}

// With the points gone, both flags are set to true to say that nothing is pending; false would
// make DrawCharts draw empty charts at the next tab change.
void TxsspphForm::DiscardCharts() {
    chart1Points_.clear();
    chart2Points_.clear();
    chart1Drawn_ = chart2Drawn_ = true;
    DBChart1->clear();
    DBChart2->clear();
}

void TxsspphForm::CloseDatasets() {
    auto& dm = korvexsDMForm();
    // All three are released whichever was queried last. Clearing the filters matters because the
    // datasets are shared and a search typed here would otherwise stay on them.
    for (db::Dataset* ds : {&dm.ADOQ_spxsph, &dm.ADOQ_spxsphX, &dm.ADOQ_khxsph}) {
        ds->clearFilter();
        ds->close();
    }
    DiscardCharts();
}

// Ends the dialog through accept, which does not pass through reject, so the datasets are released
// here as well.
void TxsspphForm::ExitClick() {
    CloseDatasets();
    accept();
}

// QDialog sends Escape and the close box here, so these ways out release the datasets like the
// exit buttons. The base class is called directly, as calling reject() again would recurse.
void TxsspphForm::reject() {
    CloseDatasets();
    QDialog::reject();
}

void OpenXsspph() { forms::get<TxsspphForm>().OpenRanking(); }
