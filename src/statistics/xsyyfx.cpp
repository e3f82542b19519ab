/*
 * Builds and runs a modal window that shows the business figures of a period as a sheet of labels,
 * and per day or per month as a grid or bar chart. OpenAnalysis resets everything through
 * PrepareAnalysis before showing the window. The sheet is filled by position: SheetFigures gives
 * the same list for layout, display and printing. The daily and monthly pages share one path:
 * close the dataset, rebuild its table, reopen it, then bind the grid and chart again. Both
 * datasets belong to korvexsDMForm(), not to the window, and Quit closes them on the way out.
 */
#include "statistics/xsyyfx.h"

#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/session.h"
#include "data/korvexsDM.h"
#include "statistics/businessanalysis.h"
#include "statistics/charts.h"
#include "statistics/yyfxarreport.h"
#include "statistics/yyfxreport.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/exitguard.h"
#include "ui/forms.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/spinedit.h"
#include "ui/windowparts.h"

namespace {

using ui::named;

// The chosen text itself, not its index, goes to ChartPointsOf as the content to draw, so
// rewording an entry also changes what is asked for there.
const QStringList kContents = {QStringLiteral("销售数量"), QStringLiteral("销售金额"), QStringLiteral("销售利润")};
const QString kSheetHeadingStyle = QStringLiteral("color: green; font-weight: bold; text-decoration: underline;");

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    return ui::namedButton(caption, QString::fromUtf8(name), parent, ui::kNoAutoDefault);
}

QString dayText(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// The date a field shows, read from its text: one being typed may not be a date yet.
QDate shownDate(const ui::DateEdit* edit) {
    // Text that does not fit kFormat gives an invalid QDate rather than an error;
    // BuildDailyAnalysis checks for that with isValid().
    return QDate::fromString(edit->text().trimmed(), ui::DateEdit::kFormat);
}

QString periodLine(const QString& from, const QString& to) {
    return QStringLiteral("统计时间：") + from + QStringLiteral("至") + to;
}

// 0 (Sunday) … 6.
QString weekdayName(const QDate& d) {
    static const QStringList names = {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
    // Qt numbers Monday 1 to Sunday 7, so the remainder moves only Sunday: 7 % 7 = 0 gives 星期日,
    // while Wednesday stays 3 and gives 星期三.
    return names[d.dayOfWeek() % 7];
}

// The 100 / 85 × 7 grid of a day or month list.
ui::DataGrid* analysisGrid(QWidget* parent, const char* name) {
    ui::DataGrid* g = ui::documentGrid(parent, name);
    ui::setColumnWidths(g, {100, 85, 85, 85, 85, 85, 85, 85});
    return g;
}

// "表格显示" / "图表显示" framed together.
QGroupBox* displayChoice(QWidget* parent, const char* name, QRadioButton*& table, QRadioButton*& chart,
                         const char* tableName, const char* chartName) {
    // The box is the parent of both radio buttons, which makes them exclusive with each other. The
    // two buttons are handed back through the reference parameters, so the caller's members are
    // set on return.
    auto* box = named(new QGroupBox(parent), name);
    table = named(new QRadioButton(QStringLiteral("表格显示"), box), tableName);
    chart = named(new QRadioButton(QStringLiteral("图表显示"), box), chartName);
    auto* l = new QHBoxLayout(box);
    l->setContentsMargins(6, 2, 6, 2);
    l->addWidget(table);
    l->addWidget(chart);
    return box;
}

ui::SpinEdit* monthField(QWidget* parent, const char* name) {
    auto* s = named(new ui::SpinEdit(parent), name);
    s->setRange(1, 12);
    return s;
}

ui::SpinEdit* yearField(QWidget* parent, const char* name) {
    auto* s = named(new ui::SpinEdit(parent), name);
    s->setRange(1, 9999);
    return s;
}

}  // namespace

TxsyyfxForm::TxsyyfxForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("xsyyfxForm"));
    setWindowTitle(QStringLiteral("营业分析"));
    setFixedSize(772, 498);

    // The tab widget has to exist first because the page builders use it as parent, and the
    // builders have to run before the connections below, since they create the buttons and fields
    // being connected.
    PageControl1 = named(new QTabWidget(this), "PageControl1");
    PageControl1->addTab(buildSheetPage(), QStringLiteral("综合分析"));
    PageControl1->addTab(buildDailyPage(), QStringLiteral("按日分析"));
    PageControl1->addTab(buildMonthlyPage(), QStringLiteral("按月分析"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(PageControl1);

    ui::on(BitBtn1, &QPushButton::clicked, this, &TxsyyfxForm::BitBtn1Click);
    ui::on(BitBtn3, &QPushButton::clicked, this, &TxsyyfxForm::BitBtn3Click);
    ui::on(BitBtn4, &QPushButton::clicked, this, &TxsyyfxForm::BitBtn4Click);
    ui::on(BitBtn5, &QPushButton::clicked, this, &TxsyyfxForm::BitBtn5Click);
    ui::on(BitBtn7, &QPushButton::clicked, this, &TxsyyfxForm::BuildDailyAnalysis);
    ui::on(BitBtn8, &QPushButton::clicked, this, &TxsyyfxForm::BitBtn8Click);
    ui::on(BitBtn10, &QPushButton::clicked, this, &TxsyyfxForm::BuildMonthlyAnalysis);
    // activated comes only from a choice by the operator, so the setCurrentIndex calls in
    // PrepareAnalysis do not redraw the charts.
    ui::on(ComboBox1, &QComboBox::activated, this, &TxsyyfxForm::ComboBox1Change);
    ui::on(ComboBox2, &QComboBox::activated, this, &TxsyyfxForm::ComboBox2Change);
    // One switch toggles both buttons of a pair, so the handler runs twice. It may, because it
    // only reads which button is checked; toggled also reports changes made by setChecked.
    for (QRadioButton* r : {RadioButton1, RadioButton2})
        ui::on(r, &QRadioButton::toggled, this, &TxsyyfxForm::RadioGroup1Click);
    for (QRadioButton* r : {RadioButton3, RadioButton4})
        ui::on(r, &QRadioButton::toggled, this, &TxsyyfxForm::RadioGroup2Click);
    for (QPushButton* b : {BitBtn2, BitBtn6, BitBtn9}) ui::on(b, &QPushButton::clicked, this, &TxsyyfxForm::Quit);
    ui::ExitGuard::install(this, [this] { Quit(); });
}

QWidget* TxsyyfxForm::buildSheetPage() {
    auto* page = new QWidget(PageControl1);
    BitBtn1 = button(page, "BitBtn1", QStringLiteral("打印"));
    BitBtn2 = button(page, "BitBtn2", QStringLiteral("退出"));
    DateEdit1 = named(new ui::DateEdit(page), "DateEdit1");
    DateEdit2 = named(new ui::DateEdit(page), "DateEdit2");
    BitBtn3 = button(page, "BitBtn3", QStringLiteral("统计"));
    BitBtn4 = button(page, "BitBtn4", QStringLiteral("今日统计"));

    Panel1 = named(new QFrame(page), "Panel1");
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Label1 = named(new QLabel(QStringLiteral("营业分析"), Panel1), "Label1");
    QFont big = Label1->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 4);
    Label1->setFont(big);
    Label2 = named(new QLabel(Panel1), "Label2");
    Label3 = named(new QLabel(Panel1), "Label3");
    Label4 = named(new QLabel(Panel1), "Label4");

    // Four columns of sections: purchases, sales, transfers with losses, stock with payments.
    const std::map<QString, int> columnOf = {{"采购情况", 0}, {"销售情况", 1}, {"库存调拨情况", 2},
                                             {"报损报溢情况", 2}, {"库存状况", 3}, {"付款收款情况", 3}};
    QGridLayout* columns[4];
    auto* sections = new QHBoxLayout;
    for (auto*& c : columns) {
        c = new QGridLayout;
        c->setVerticalSpacing(3);
        c->setColumnStretch(1, 1);
        auto* holder = new QVBoxLayout;
        // The grid sits above a stretch, so a column with few figures stays at the top instead of
        // spreading over the panel's height.
        holder->addLayout(c);
        holder->addStretch(1);
        sections->addLayout(holder, 1);
    }
    // Both variables carry over from one figure to the next: a figure without a section of its own
    // goes under the last heading and into the same column.
    int column = 0;
    QString section;
    // An empty sheet is enough here, as only the sections, captions, kinds and order matter for
    // the layout; the real values arrive in FillOverallSheet.
    for (const SheetFigure& f : SheetFigures(OverallSheet{})) {
        if (!f.section.isEmpty()) {
            // 合计 gets a heading but changes neither section nor column. After 采购情况 it therefore
            // stays in column 0, and its figures get keys that begin with "采购情况/".
            if (f.section != QStringLiteral("合计")) {
                section = f.section;
                // at() throws for a name that is not in columnOf, so a new section in SheetFigures
                // also needs an entry in that map.
                column = columnOf.at(section);
            }
            auto* heading = new QLabel(f.section, Panel1);
            heading->setStyleSheet(kSheetHeadingStyle);
            columns[column]->addWidget(heading, columns[column]->rowCount(), 0, 1, 2);
        }
        // The row is read once, before the caption goes in. Adding the caption raises rowCount(),
        // and asking again would put the value one row lower.
        const int row = columns[column]->rowCount();
        columns[column]->addWidget(new QLabel(f.caption, Panel1), row, 0);
        auto* value = new QLabel(f.value, Panel1);
        // The size is taken before the label is appended, so the object names count from 1:
        // SheetValue1, SheetValue2 and so on.
        value->setObjectName(QStringLiteral("SheetValue%1").arg(SheetValues.size() + 1));
        if (f.kind == SheetFigure::Quantity) value->setStyleSheet(QStringLiteral("color: blue;"));
        if (f.kind == SheetFigure::Amount) value->setStyleSheet(QStringLiteral("color: red;"));
        columns[column]->addWidget(value, row, 1);
        SheetValues.push_back(value);
        // sheetKeys_ grows in step with SheetValues, and SheetValue() depends on both having the
        // same index for a figure.
        sheetKeys_.push_back(section + QLatin1Char('/') + f.caption);
    }
    auto* sheet = new QVBoxLayout(Panel1);
    sheet->addWidget(Label1, 0, Qt::AlignHCenter);
    sheet->addLayout(ui::buttonRow({Label2, Label3, Label4, ui::stretch}));
    sheet->addLayout(sections, 1);

    auto* l = new QVBoxLayout(page);
    l->addLayout(ui::buttonRow({BitBtn1, BitBtn2, ui::stretch}));
    l->addLayout(ui::buttonRow({new QLabel(QStringLiteral("统计时间："), page), DateEdit1,
                                new QLabel(QStringLiteral("至"), page), DateEdit2, BitBtn3, BitBtn4, ui::stretch}));
    l->addWidget(Panel1, 1);
    return page;
}

QWidget* TxsyyfxForm::buildDailyPage() {
    auto* page = new QWidget(PageControl1);
    BitBtn5 = button(page, "BitBtn5", QStringLiteral("打印"));
    BitBtn6 = button(page, "BitBtn6", QStringLiteral("退出"));
    DateEdit3 = named(new ui::DateEdit(page), "DateEdit3");
    DateEdit4 = named(new ui::DateEdit(page), "DateEdit4");
    BitBtn7 = button(page, "BitBtn7", QStringLiteral("统计"));
    RadioGroup1 = displayChoice(page, "RadioGroup1", RadioButton1, RadioButton2, "RadioButton1", "RadioButton2");
    PageControl2 = named(new QStackedWidget(page), "PageControl2");
    DBGrid1 = analysisGrid(PageControl2, "DBGrid1");
    auto* chartPage = new QWidget(PageControl2);
    ComboBox1 = named(new QComboBox(chartPage), "ComboBox1");
    ComboBox1->addItems(kContents);
    DBChart1 = named(new StatChart(QStringLiteral("按日分析"), StatChart::LegendBelow, chartPage), "DBChart1");
    auto* cl = new QVBoxLayout(chartPage);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->addLayout(ui::buttonRow({new QLabel(QStringLiteral("统计内容："), chartPage), ComboBox1, ui::stretch}));
    cl->addWidget(DBChart1, 1);
    // The order counts: the grid becomes index 0 and the chart index 1, the numbers
    // RadioGroup1Click and PrepareAnalysis use.
    PageControl2->addWidget(DBGrid1);
    PageControl2->addWidget(chartPage);

    auto* l = new QVBoxLayout(page);
    l->addLayout(ui::buttonRow({BitBtn5, BitBtn6, ui::stretch}));
    l->addLayout(ui::buttonRow({new QLabel(QStringLiteral("统计时间："), page), DateEdit3,
                                new QLabel(QStringLiteral("至"), page), DateEdit4, BitBtn7, ui::stretch, RadioGroup1}));
    l->addWidget(PageControl2, 1);
    return page;
}

QWidget* TxsyyfxForm::buildMonthlyPage() {
    auto* page = new QWidget(PageControl1);
    BitBtn8 = button(page, "BitBtn8", QStringLiteral("打印"));
    BitBtn9 = button(page, "BitBtn9", QStringLiteral("退出"));
    RxSpinEdit1 = yearField(page, "RxSpinEdit1");
    RxSpinEdit2 = monthField(page, "RxSpinEdit2");
    RxSpinEdit3 = yearField(page, "RxSpinEdit3");
    RxSpinEdit4 = monthField(page, "RxSpinEdit4");
    BitBtn10 = button(page, "BitBtn10", QStringLiteral("统计"));
    RadioGroup2 = displayChoice(page, "RadioGroup2", RadioButton3, RadioButton4, "RadioButton3", "RadioButton4");
    PageControl3 = named(new QStackedWidget(page), "PageControl3");
    DBGrid2 = analysisGrid(PageControl3, "DBGrid2");
    auto* chartPage = new QWidget(PageControl3);
    ComboBox2 = named(new QComboBox(chartPage), "ComboBox2");
    ComboBox2->addItems(kContents);
    DBChart2 = named(new StatChart(QStringLiteral("按月分析"), StatChart::LegendBelow, chartPage), "DBChart2");
    auto* cl = new QVBoxLayout(chartPage);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->addLayout(ui::buttonRow({new QLabel(QStringLiteral("统计内容："), chartPage), ComboBox2, ui::stretch}));
    cl->addWidget(DBChart2, 1);
    // Grid first, chart second, as RadioGroup2Click expects.
    PageControl3->addWidget(DBGrid2);
    PageControl3->addWidget(chartPage);

    auto* l = new QVBoxLayout(page);
    l->addLayout(ui::buttonRow({BitBtn8, BitBtn9, ui::stretch}));
    l->addLayout(ui::buttonRow({new QLabel(QStringLiteral("统计月份："), page), RxSpinEdit1,
                                new QLabel(QStringLiteral("年"), page), RxSpinEdit2,
                                new QLabel(QStringLiteral("月 至"), page), RxSpinEdit3,
                                new QLabel(QStringLiteral("年"), page), RxSpinEdit4,
                                new QLabel(QStringLiteral("月"), page), BitBtn10, ui::stretch, RadioGroup2}));
    l->addWidget(PageControl3, 1);
    return page;
}

// ---- opening

void TxsyyfxForm::PrepareAnalysis() {
    auto& dm = korvexsDMForm();
    const QDate today = QDate::currentDate();
    Label4->setText(weekdayName(today));
    Label2->setText(periodLine(dayText(today), dayText(today)));
    Label3->setText(QStringLiteral("当前时间：") +
                    QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    // The sheet opens with today's figures only, although the date fields below are set to start
    // at the first of the month; that longer period is read once 统计 is pressed.
    FillOverallSheet(dayText(today), dayText(today));

    // The lists are closed while their tables are emptied and opened again afterwards, so both
    // pages start without rows from an earlier run.
    dm.ADODS_yyfxar.close();
    dm.ADODS_yyfxay.close();
    EmptyAnalysisTables(dm.mainADOC);
    dm.ADODS_yyfxar.open();
    dm.ADODS_yyfxay.open();
    DBGrid1->setDataset(&dm.ADODS_yyfxar);
    DBGrid2->setDataset(&dm.ADODS_yyfxay);

    // On 2024-03-15 the fields would run from 2024-03-01 to 2024-03-15.
    const QDate first(today.year(), today.month(), 1);
    DateEdit1->setDate(first);
    DateEdit3->setDate(first);
    DateEdit2->setDate(today);
    DateEdit4->setDate(today);
    ComboBox1->setCurrentIndex(0);
    ComboBox2->setCurrentIndex(0);
    RadioButton2->setChecked(true);
    RadioButton4->setChecked(true);
    RxSpinEdit1->setValue(today.year());
    // The monthly period starts in January of this year and ends with the current month.
    RxSpinEdit2->setValue(1);
    RxSpinEdit3->setValue(today.year());
    RxSpinEdit4->setValue(today.month());

    PageControl1->setCurrentIndex(0);
    // Set directly as well, because checking a button that is already checked sends no toggled
    // signal.
    PageControl2->setCurrentIndex(1);
    PageControl3->setCurrentIndex(1);
}

void TxsyyfxForm::OpenAnalysis() {
    {
        // The inner block ends the busy cursor before the modal window appears; otherwise it would
        // last as long as the window is open.
        ui::BusyCursor busy;
        PrepareAnalysis();
    }
    ui::showModal(this);
}

// ---- 综合分析

void TxsyyfxForm::FillOverallSheet(const QString& start, const QString& end) {
    // The figures computed before a failing query stay; the rest read 0.
    const auto zeros = SheetFigures(OverallSheet{});
    // The sizes of both lists bound the loop, so neither is read past its end.
    for (size_t i = 0; i < zeros.size() && i < SheetValues.size(); ++i) SheetValues[i]->setText(zeros[i].value);
    const auto figures = SheetFigures(ReadOverallSheet(korvexsDMForm().mainADOC, start, end));
    // Figures are matched to labels by position alone, so SheetFigures has to return the same
    // order here as it did when the page was built.
    for (size_t i = 0; i < figures.size() && i < SheetValues.size(); ++i) SheetValues[i]->setText(figures[i].value);
}

QString TxsyyfxForm::SheetValue(const QString& section, const QString& caption) const {
    const QString key = section + QLatin1Char('/') + caption;
    // The first matching key wins, and an unknown pair of section and caption gives an empty
    // string.
    for (size_t i = 0; i < sheetKeys_.size(); ++i)
        if (sheetKeys_[i] == key) return SheetValues[i]->text();
    return {};
}

void TxsyyfxForm::BitBtn3Click() {
    ui::BusyCursor busy;
    // The period is written to the label because BitBtn1Click prints this text, not the date
    // fields, which may be edited after the query.
    Label2->setText(periodLine(DateEdit1->dateText(), DateEdit2->dateText()));
    FillOverallSheet(DateEdit1->dateText(), DateEdit2->dateText());
}

void TxsyyfxForm::BitBtn4Click() {
    ui::BusyCursor busy;
    const QString today = dayText(QDate::currentDate());
    // The date fields keep their values; only the label and the figures change to today.
    Label2->setText(periodLine(today, today));
    FillOverallSheet(today, today);
}

void TxsyyfxForm::BitBtn1Click() {
    // Sections and captions come from an empty sheet and the values from the labels, so the
    // printout repeats what is on screen without querying again.
    std::vector<SheetFigure> figures = SheetFigures(OverallSheet{});
    for (size_t i = 0; i < figures.size() && i < SheetValues.size(); ++i) figures[i].value = SheetValues[i]->text();
    forms::get<TyyfxreportForm>().Print(Label2->text(), Label3->text(), Label4->text(), figures,
                                        app::currentOperator());
}

// ---- 按日分析 and 按月分析

void TxsyyfxForm::BuildDailyAnalysis() {
    auto& dm = korvexsDMForm();
    dm.ADODS_yyfxar.close();
    // The dates are read from the text as typed, so that a half-typed date is noticed instead of
    // being used.
    const QDate start = shownDate(DateEdit3), end = shownDate(DateEdit4);
    {
        // The leading :: picks the free function that fills the table; without it the name would
        // mean this method, which takes no arguments.
        ui::BusyCursor busy;
        ::BuildDailyAnalysis(dm.mainADOC, start, end);   // an unreadable date leaves the table empty
    }
    // Reopening after the rebuild brings in the new rows, and the grid and chart are then bound to
    // them, in that order, since the chart points are computed from the open list.
    dm.ADODS_yyfxar.open();
    DBGrid1->setDataset(&dm.ADODS_yyfxar);
    BindAnalysisChart(DBChart1, dm.ADODS_yyfxar, QStringLiteral("日期"), ComboBox1->currentText());
    // The check comes after the rebuild, so a refused date leaves an empty list on screen rather
    // than the result of an earlier period. Only the first bad field is reported: if both are
    // unreadable, the message is about DateEdit3.
    for (ui::DateEdit* edit : {DateEdit3, DateEdit4})
        if (!shownDate(edit).isValid()) {
            ui::refuse(edit, QStringLiteral("统计时间“%1”不是有效的日期，请按“年-月-日”（如2024-03-01）输入！")
                                 .arg(edit->text().trimmed()));
            return;
        }
}

void TxsyyfxForm::BuildMonthlyAnalysis() {
    auto& dm = korvexsDMForm();
    // The same sequence as for the days, but without a date check: the spin fields hold whole
    // numbers, with months limited to 1 to 12 and years to 1 to 9999.
    dm.ADODS_yyfxay.close();
    {
        ui::BusyCursor busy;
        ::BuildMonthlyAnalysis(dm.mainADOC, RxSpinEdit1->value(), RxSpinEdit2->value(), RxSpinEdit3->value(),
                               RxSpinEdit4->value());
    }
    dm.ADODS_yyfxay.open();
    DBGrid2->setDataset(&dm.ADODS_yyfxay);
    BindAnalysisChart(DBChart2, dm.ADODS_yyfxay, QStringLiteral("统计月份"), ComboBox2->currentText());
}

void TxsyyfxForm::BindAnalysisChart(StatChart* chart, db::Dataset& list, const QString& labelColumn,
                                    const QString& content) {
    // Both pages draw through here. The label column names the field for the axis, 日期 or 统计月份, and
    // content picks the figure; the points are computed from the rows of the list passed in.
    chart->showBars(ChartPointsOf(list, labelColumn, content));
}

void TxsyyfxForm::ComboBox1Change() {
    // Choosing another figure redraws from the rows already listed; the table is not built again.
    BindAnalysisChart(DBChart1, korvexsDMForm().ADODS_yyfxar, QStringLiteral("日期"), ComboBox1->currentText());
}

void TxsyyfxForm::ComboBox2Change() {
    BindAnalysisChart(DBChart2, korvexsDMForm().ADODS_yyfxay, QStringLiteral("统计月份"), ComboBox2->currentText());
}

// Reads the chart button alone: the two are exclusive, so unchecked means the grid.
void TxsyyfxForm::RadioGroup1Click() { PageControl2->setCurrentIndex(RadioButton2->isChecked() ? 1 : 0); }
void TxsyyfxForm::RadioGroup2Click() { PageControl3->setCurrentIndex(RadioButton4->isChecked() ? 1 : 0); }

void TxsyyfxForm::BitBtn5Click() {
    // Printing follows the display: the chart with its chosen figure while 图表显示 is checked,
    // otherwise the list.
    if (RadioButton2->isChecked()) {
        PrintChart(*DBChart1, DBChart1->title(), QStringLiteral("统计内容：") + ComboBox1->currentText().trimmed());
        return;
    }
    forms::get<TyyfxarreportForm>().Print(DateEdit3->dateText(), DateEdit4->dateText(), korvexsDMForm().ADODS_yyfxar);
}

void TxsyyfxForm::BitBtn8Click() {
    // As on the daily page, the checked button decides between chart and list.
    if (RadioButton4->isChecked()) {
        PrintChart(*DBChart2, DBChart2->title(), QStringLiteral("统计内容：") + ComboBox2->currentText().trimmed());
        return;
    }
    forms::get<TyyfxayreportForm>().Print(RxSpinEdit1->value(), RxSpinEdit2->value(), RxSpinEdit3->value(),
                                          RxSpinEdit4->value(), korvexsDMForm().ADODS_yyfxay);
}

// ---- leaving

void TxsyyfxForm::releaseLists() {
    // The charts are cleared along with the lists, so they do not keep bars for rows that are no
    // longer open.
    auto& dm = korvexsDMForm();
    dm.ADODS_yyfxar.close();
    dm.ADODS_yyfxay.close();
    DBChart1->clear();
    DBChart2->clear();
}

void TxsyyfxForm::Quit() {
    releaseLists();
    // The base class is named on purpose: a plain reject() would reach the override below, which
    // calls Quit again without end.
    QDialog::reject();
}

// Qt calls reject() for the Escape key, so leaving that way also closes the lists.
void TxsyyfxForm::reject() { Quit(); }

void OpenXsyyfx() { forms::get<TxsyyfxForm>().OpenAnalysis(); }
