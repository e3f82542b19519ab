/*
 * Shows stock documents over a period in three switchable views: documents with their lines,
 * product totals with the documents behind them, and all lines. Each type supplies five datasets,
 * and the selected type decides which ones the grids bind to. Reset prepares a state for a period
 * without documents, BitBtn2Click copies the dates into time1_ and time2_ and opens all five, and
 * clicks on the upper grids reopen only the lower ones. Printing hands a document number to the
 * Print callback.
 */
#include "app/periodquery.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "data/numbering.h"
#include "db/dataset.h"
#include "db/error.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"
#include "ui/slotguard.h"

namespace {

// Stands in for a document number or product code when no row can give one, so the detail query
// still opens and its grid does not keep older rows.
const QString kPlaceholder = QStringLiteral("XXXYYYZZZ");
// A period no document falls in: the views before the first 查询.
const QString kNoneFrom = QStringLiteral("9999-12-31");
const QString kNoneTo = QStringLiteral("0000-01-01");

ui::DataGrid* makeGrid(QWidget* parent, const char* name) {
    auto* g = new ui::DataGrid(parent);
    g->setObjectName(QString::fromUtf8(name));
    g->setRowSelect(true);
    g->setReadOnly(true);
    g->setTitlesCentred(true);
    return g;
}

QLabel* redLabel(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromUtf8(name));
    QPalette red = l->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    l->setPalette(red);
    return l;
}

bool hasRows(const db::Dataset* ds) { return ds && ds->isOpen() && !ds->isEmpty(); }

}  // namespace

StockPeriodQuery::StockPeriodQuery(QWidget* parent) : QWidget(parent), time1_(kNoneFrom), time2_(kNoneTo) {
    SpeedButton3 = ui::namedButton(QStringLiteral("查看单据"), QStringLiteral("SpeedButton3"), this, ui::kNoAutoDefault);
    SpeedButton4 = ui::namedButton(QStringLiteral("退出"), QStringLiteral("SpeedButton4"), this, ui::kNoAutoDefault);
    Label10 = new QLabel(this);
    Label10->setObjectName(QStringLiteral("Label10"));
    DateEdit2 = new ui::DateEdit(this);
    DateEdit2->setObjectName(QStringLiteral("DateEdit2"));
    DateEdit3 = new ui::DateEdit(this);
    DateEdit3->setObjectName(QStringLiteral("DateEdit3"));
    Label7 = new QLabel(QStringLiteral("单据类型："), this);
    Label7->setObjectName(QStringLiteral("Label7"));
    ComboBox4 = new QComboBox(this);
    ComboBox4->setObjectName(QStringLiteral("ComboBox4"));
    BitBtn2 = ui::namedButton(QStringLiteral("查询"), QStringLiteral("BitBtn2"), this, ui::kNoAutoDefault);
    RadioButton1 = new QRadioButton(QStringLiteral("单据表"), this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("汇总表"), this);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton3 = new QRadioButton(QStringLiteral("明细表"), this);
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    // The ids equal the page order in PageControl2 and the view numbers of PrintFrom, so all three
    // must change together.
    auto* views = new QButtonGroup(this);
    views->addButton(RadioButton1, 0);
    views->addButton(RadioButton2, 1);
    views->addButton(RadioButton3, 2);

    PageControl2 = new QStackedWidget(this);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    auto* page0 = new QSplitter(Qt::Vertical, PageControl2);
    DBGrid2 = makeGrid(page0, "DBGrid2");
    auto* lower0 = new QWidget(page0);
    Label9 = redLabel(lower0, "Label9");
    DBGrid3 = makeGrid(lower0, "DBGrid3");
    auto* l0 = new QVBoxLayout(lower0);
    l0->setContentsMargins(0, 0, 0, 0);
    l0->addLayout(ui::buttonRow({new QLabel(QStringLiteral("单据的详细信息："), lower0), Label9, ui::stretch}));
    l0->addWidget(DBGrid3, 1);
    page0->addWidget(DBGrid2);
    page0->addWidget(lower0);
    auto* page1 = new QSplitter(Qt::Vertical, PageControl2);
    DBGrid4 = makeGrid(page1, "DBGrid4");
    auto* lower1 = new QWidget(page1);
    Label15 = redLabel(lower1, "Label15");
    DBGrid5 = makeGrid(lower1, "DBGrid5");
    auto* l1 = new QVBoxLayout(lower1);
    l1->setContentsMargins(0, 0, 0, 0);
    Label13 = new QLabel(QStringLiteral("商品明细："), lower1);
    Label13->setObjectName(QStringLiteral("Label13"));
    l1->addLayout(ui::buttonRow({Label13, Label15, ui::stretch}));
    l1->addWidget(DBGrid5, 1);
    page1->addWidget(DBGrid4);
    page1->addWidget(lower1);
    DBGrid6 = makeGrid(PageControl2, "DBGrid6");
    PageControl2->addWidget(page0);
    PageControl2->addWidget(page1);
    PageControl2->addWidget(DBGrid6);

    // Two rows: in one, the 712-pixel stock windows squeezed the date fields until their dates were cut.
    auto* actions = ui::buttonRow({SpeedButton3, SpeedButton4, ui::stretch, RadioButton1, RadioButton2, RadioButton3});
    auto* period = ui::buttonRow({Label10, DateEdit2, new QLabel(QStringLiteral("至"), this), DateEdit3, Label7,
                                  ComboBox4, BitBtn2, ui::stretch});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(actions);
    layout->addLayout(period);
    layout->addWidget(PageControl2, 1);

    ui::on(SpeedButton3, &QPushButton::clicked, this, &StockPeriodQuery::SpeedButton3Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &StockPeriodQuery::BitBtn2Click);
    // currentIndexChanged also fires when code changes the index, which is why setTypes and Reset
    // block the combo's signals.
    ui::on(ComboBox4, &QComboBox::currentIndexChanged, this, [this](int) { ComboBox4Change(); });
    ui::on(views, &QButtonGroup::idClicked, this, &StockPeriodQuery::RadioButtonClick);
    ui::on(DBGrid2, &ui::DataGrid::cellClicked, this, [this](int, int) { DBGrid2CellClick(); });
    ui::on(DBGrid4, &ui::DataGrid::cellClicked, this, [this](int, int) { DBGrid4CellClick(); });
    ui::on(DBGrid2, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { PrintFrom(0); });
    ui::on(DBGrid5, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { PrintFrom(1); });
    ui::on(DBGrid6, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { PrintFrom(2); });
}

void StockPeriodQuery::setTypes(std::vector<PeriodQueryType> types) {
    types_ = std::move(types);
    // clear and the first addItem can move the current index to -1 and then to 0; unblocked, the
    // second move would reach ComboBox4Change and start a query.
    const QSignalBlocker quiet(ComboBox4);
    ComboBox4->clear();
    for (const auto& t : types_) ComboBox4->addItem(t.name);
    Label7->setVisible(types_.size() > 1);
    ComboBox4->setVisible(types_.size() > 1);
}

// Grid numbers 2 to 6 map to slots 0 to 4, so DBGrid4 uses widths_[2]; other numbers are ignored.
// The widths take effect at that grid's next Bind.
void StockPeriodQuery::setColumnWidths(int grid, std::vector<int> widths) {
    if (grid >= 2 && grid <= 6) widths_[grid - 2] = std::move(widths);
}

int StockPeriodQuery::typeIndex() const { return ComboBox4->currentIndex() < 0 ? 0 : ComboBox4->currentIndex(); }

// An unselected combo counts as type 0. With no types at() throws std::out_of_range, so the slots,
// Reset and PrintFrom test types_ before anything that leads here.
const PeriodQueryType& StockPeriodQuery::type() const { return types_.at(size_t(typeIndex())); }

// Clears the column layout, then applies the stored widths by position: {80, -1, 120} gives column
// 0 width 80, hides column 1 and gives column 2 width 120. Columns past the end of the list get no
// setting here.
void StockPeriodQuery::Bind(ui::DataGrid* grid, db::Dataset* ds) {
    const ui::DataGrid* grids[] = {DBGrid2, DBGrid3, DBGrid4, DBGrid5, DBGrid6};
    grid->clearColumnLayout();
    for (int g = 0; g < 5; ++g) {
        if (grids[g] != grid) continue;
        const auto& w = widths_[size_t(g)];
        for (size_t i = 0; i < w.size(); ++i) {
            if (w[i] < 0) grid->setColumnHidden(int(i));
            else grid->setColumnWidth(int(i), w[i]);
        }
    }
    grid->setDataset(ds);
}

// Despite its name this leaves the dataset closed with the period set; the caller opens it, after
// adding any further parameter, as ShowProductDocuments does with spbh.
void StockPeriodQuery::OpenPeriod(db::Dataset& ds) {
    ds.close();
    ds.param(QStringLiteral("time1"), time1_).param(QStringLiteral("time2"), time2_);
}

void StockPeriodQuery::Reset() {
    {
        const QSignalBlocker quiet(ComboBox4);
        ComboBox4->setCurrentIndex(types_.empty() ? -1 : 0);
    }
    // The fields offer the last 30 days, for example 1 to 31 March on 31 March, but the queries
    // below do not use them; they run with kNoneFrom and kNoneTo.
    DateEdit2->setDate(QDate::currentDate().addDays(-30));
    DateEdit3->setDate(QDate::currentDate());
    RadioButton1->setChecked(true);
    PageControl2->setCurrentIndex(0);
    Label10->setText(types_.empty() ? QString() : type().periodCaption);
    CloseDatasets();
    if (types_.empty()) return;
    // Must precede the OpenPeriod calls, which read these members; otherwise the previous period
    // would be opened again.
    time1_ = kNoneFrom;
    time2_ = kNoneTo;
    const auto& t = type();
    Label9->clear();
    Label15->clear();
    OpenPeriod(*t.documents);
    t.documents->open();
    Bind(DBGrid2, t.documents);
    ShowLines(kPlaceholder);
    OpenPeriod(*t.totals);
    t.totals->open();
    Bind(DBGrid4, t.totals);
    ShowProductDocuments(kPlaceholder);
    OpenPeriod(*t.allLines);
    t.allLines->open();
    Bind(DBGrid6, t.allLines);
}

// Covers every type, not only the selected one. All five pointers of each type must be valid,
// since they are used without a null test. Filters are dropped too, so one set on an earlier
// result does not narrow the next.
void StockPeriodQuery::CloseDatasets() {
    for (const auto& t : types_)
        for (db::Dataset* ds : {t.documents, t.lines, t.totals, t.productDocuments, t.allLines}) {
            ds->clearFilter();
            ds->close();
        }
}

// A new type is queried at once with the dates in the fields, so changing the type also applies
// dates edited since the last 查询.
void StockPeriodQuery::ComboBox4Change() {
    if (types_.empty() || ComboBox4->currentIndex() < 0) return;
    Label10->setText(type().periodCaption);
    BitBtn2Click();
}

// The parameter's name comes from the type. No period is passed: the number alone selects the
// lines.
void StockPeriodQuery::ShowLines(const QString& number) {
    auto& lines = *type().lines;
    lines.close();
    lines.param(type().numberParam, number).open();
    Bind(DBGrid3, &lines);
}

// Uses the period of the last query, not the date fields: after a query for March, changing the
// fields to April leaves product clicks on March until 查询 is pressed or the type changes.
void StockPeriodQuery::ShowProductDocuments(const QString& code) {
    auto& docs = *type().productDocuments;
    OpenPeriod(docs);
    docs.param(QStringLiteral("spbh"), code).open();
    Bind(DBGrid5, &docs);
}

void StockPeriodQuery::BitBtn2Click() {
    if (types_.empty()) return;
    ui::BusyCursor busy;
    // the other types' views are closed, so no grid shows one type under another's caption
    CloseDatasets();
    time1_ = DateEdit2->dateText();
    time2_ = DateEdit3->dateText();
    const auto& t = type();
    Label9->clear();
    OpenPeriod(*t.documents);
    t.documents->open();
    Bind(DBGrid2, t.documents);
    if (hasRows(t.documents)) Label9->setText(t.documents->fieldText(t.numberColumn));
    ShowLines(hasRows(t.documents) ? t.documents->fieldText(t.numberColumn) : kPlaceholder);
    OpenPeriod(*t.totals);
    t.totals->open();
    Bind(DBGrid4, t.totals);
    Label15->clear();
    if (hasRows(t.totals)) Label15->setText(t.totals->fieldText(QStringLiteral("商品名称")));
    ShowProductDocuments(hasRows(t.totals) ? t.totals->fieldText(QStringLiteral("商品编号")) : kPlaceholder);
    OpenPeriod(*t.allLines);
    t.allLines->open();
    Bind(DBGrid6, t.allLines);
}

// The clicked cell's coordinates are not used; the number is read from the dataset's current row.
void StockPeriodQuery::DBGrid2CellClick() {
    if (types_.empty()) return;
    Label9->clear();
    const auto& t = type();
    if (!hasRows(t.documents)) {
        ShowLines(kPlaceholder);
        return;
    }
    const QString number = t.documents->fieldText(t.numberColumn);
    Label9->setText(number);
    ShowLines(number);
}

void StockPeriodQuery::DBGrid4CellClick() {
    if (types_.empty()) return;
    const auto& t = type();
    Label15->clear();
    if (hasRows(t.totals)) Label15->setText(t.totals->fieldText(QStringLiteral("商品名称")));
    ShowProductDocuments(hasRows(t.totals) ? t.totals->fieldText(QStringLiteral("商品编号")) : kPlaceholder);
}

void StockPeriodQuery::SpeedButton3Click() {
    PrintFrom(RadioButton1->isChecked() ? 0 : RadioButton2->isChecked() ? 1 : 2);
}

// Picks the dataset whose current row names the document, so all three need the type's
// numberColumn. View 1 reads the DBGrid5 row, not the totals row above it, which stands for a
// product. Without a Print callback or without rows nothing happens.
void StockPeriodQuery::PrintFrom(int view) {
    if (types_.empty() || !Print) return;
    const auto& t = type();
    db::Dataset* source = view == 0 ? t.documents : view == 1 ? t.productDocuments : t.allLines;
    if (!hasRows(source)) return;
    Print(source->fieldText(t.numberColumn));
}

void StockPeriodQuery::RadioButtonClick(int view) { PageControl2->setCurrentIndex(view); }
