/*
 * Runs the modal stock enquiry window with three tabs: the stock list, movement statistics for a
 * period, and products by category. The rows come from datasets in korvexsDMForm(), which
 * OpenStockQuery reopens and binds before the window is shown and CloseDatasets clears on the way
 * out. The stock tab switches between two datasets by the index of ComboBox1, and its row actions,
 * printing and filter go through shownStockList() to follow that choice. Warehouse, search and
 * category changes end in ComboBox1Change, which rereads the list, sets up the grid and then
 * filters. CategoryId carries the picked category from the picker to the filter. The detail and
 * reference windows are reached through the callbacks in stockHubLinks().
 */
#include "stockquery/dqkccx.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/checkright.h"
#include "app/commands.h"
#include "app/docwindow.h"
#include "app/openers.h"
#include "data/korvexsDM.h"
#include "db/error.h"
#include "db/filter.h"
#include "master/producttables.h"
#include "purchasing/additems.h"
#include "stockquery/kcbdreport.h"
#include "stockquery/spbdtj.h"
#include "stockquery/spbdtjreport.h"
#include "stockquery/xgjj.h"
#include "ui/categorytree.h"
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

// Takes index 0 of ComboBox1, ahead of the names read from the database. The code tests the index
// and not this text, so a warehouse that happened to bear the same name would still count as a
// single warehouse.
const QString kAllWarehouses = QStringLiteral("所有仓库");

// Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a line edit would
// then click one of them. That matters here because Enter in Edit4 has its own job, the category
// search.
QPushButton* toolButton(const char* text, const char* name, QWidget* parent) {
    return ui::namedButton(QString::fromUtf8(text), QString::fromUtf8(name), parent, ui::kNoAutoDefault);
}

// The grids are read-only with whole rows selected because the actions work on the dataset's
// current row, and changes such as the cost go through a separate dialog.
ui::DataGrid* listGrid(QWidget* parent, const char* name) {
    auto* g = named(new ui::DataGrid(parent), name);
    g->setRowSelect(true);
    g->setReadOnly(true);
    g->setTitlesCentred(true);
    return g;
}

// The product grid sets its columns by position: 编号, 销售总数, 商品类型 and 进货日期 hidden.
void setUpProductGrid(ui::DataGrid* g) {
    for (int hidden : {0, 17, 20, 21}) g->setColumnHidden(hidden);
    // The 16 widths start at column 1, column 0 being hidden, and so end at column 16, just before
    // hidden column 17. Columns 18 and 19 lie between hidden ones and are set singly below.
    ui::setColumnWidths(g, {80, 120, 50, 50, 60, 60, 60, 60, 80, 60, 60, 60, 60, 60, 60, 60}, 1);
    g->setColumnWidth(18, 150);
    g->setColumnWidth(19, 200);
}

}  // namespace

// The static is built on the first call, so a window may register its callback at any point, even
// before the enquiry form exists. Callers share the one instance, so a later registration replaces
// an earlier one.
StockHubLinks& stockHubLinks() {
    static StockHubLinks links;
    return links;
}

TdqkccxForm::TdqkccxForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dqkccxForm"));
    setWindowTitle(QStringLiteral("当前库存查询"));
    setFixedSize(892, 586);
    // With CustomizeWindowHint the window gets just the decorations listed: title, system menu and
    // close box, with no minimise or maximise button to go against the fixed size.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    PageControl1 = named(new QTabWidget(this), "PageControl1");
    TabSheet1 = named(new QWidget(PageControl1), "TabSheet1");
    TabSheet2 = named(new QWidget(PageControl1), "TabSheet2");
    TabSheet3 = named(new QWidget(PageControl1), "TabSheet3");
    PageControl1->addTab(TabSheet1, QStringLiteral("库存变动情况"));
    PageControl1->addTab(TabSheet2, QStringLiteral("商品变动情况"));
    PageControl1->addTab(TabSheet3, QStringLiteral("商品信息查询"));

    // ---- stock tab
    QWidget* t1 = TabSheet1;
    SpeedButton2 = toolButton("全部", "SpeedButton2", t1);
    SpeedButton3 = toolButton("查看明细", "SpeedButton3", t1);
    SpeedButton4 = toolButton("打印", "SpeedButton4", t1);
    SpeedButton5 = toolButton("进货参考", "SpeedButton5", t1);
    SpeedButton6 = toolButton("退货参考", "SpeedButton6", t1);
    SpeedButton7 = toolButton("拆分捆绑", "SpeedButton7", t1);
    SpeedButton1 = toolButton("修改均价", "SpeedButton1", t1);
    SpeedButton9 = toolButton("退出", "SpeedButton9", t1);
    ComboBox1 = named(new QComboBox(t1), "ComboBox1");
    ComboBox1->setMinimumWidth(110);
    Edit1 = ui::namedLineEdit(QStringLiteral("Edit1"), t1);
    // Typing is barred because the filter uses CategoryId and not this text. Code that changes one
    // must change the other, as SpeedButton2Click and BitBtn1Click do.
    Edit1->setReadOnly(true);
    Edit2 = ui::namedLineEdit(QStringLiteral("Edit2"), t1);
    Edit6 = ui::namedLineEdit(QStringLiteral("Edit6"), t1);
    BitBtn2 = toolButton("查询", "BitBtn2", t1);
    CheckBox1 = named(new QCheckBox(QStringLiteral("不显示库存为零的商品"), t1), "CheckBox1");
    DBGrid1 = listGrid(t1, "DBGrid1");

    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("仓库名称："), t1));
    filters->addWidget(ComboBox1);
    filters->addWidget(new QLabel(QStringLiteral("商品类别："), t1));
    filters->addWidget(Edit1);
    filters->addWidget(new QLabel(QStringLiteral("商品名称："), t1));
    filters->addWidget(Edit2);
    filters->addWidget(new QLabel(QStringLiteral("规格："), t1));
    filters->addWidget(Edit6);
    filters->addWidget(BitBtn2);
    filters->addWidget(CheckBox1);
    auto* l1 = new QVBoxLayout(t1);
    l1->addLayout(ui::buttonRow({SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton6, SpeedButton7,
                                 SpeedButton1, SpeedButton9, ui::stretch}));
    l1->addLayout(filters);
    l1->addWidget(DBGrid1, 1);

    // the category picker floats over the list, below the category field
    Panel7 = named(new QFrame(t1), "Panel7");
    // The member is declared as a plain QWidget while the object just made is a QFrame, hence the
    // cast to reach setFrameShape.
    static_cast<QFrame*>(Panel7)->setFrameShape(QFrame::Box);
    // A child widget does not fill its background by default, and the grid underneath would show
    // through the picker.
    Panel7->setAutoFillBackground(true);
    TreeView2 = named(new ui::CategoryTree(Panel7), "TreeView2");
    BitBtn1 = toolButton("确定", "BitBtn1", Panel7);
    BitBtn5 = toolButton("取消", "BitBtn5", Panel7);
    auto* lp = new QVBoxLayout(Panel7);
    lp->addWidget(TreeView2, 1);
    lp->addLayout(ui::buttonRow({ui::stretch, BitBtn1, BitBtn5}));
    // No layout holds the panel, so its size is fixed here and its position is worked out at each
    // opening in Edit1Click.
    Panel7->resize(220, 300);
    Panel7->hide();

    // ---- statistics tab
    QWidget* t2 = TabSheet2;
    SpeedButton10 = toolButton("查看明细", "SpeedButton10", t2);
    SpeedButton11 = toolButton("打印", "SpeedButton11", t2);
    SpeedButton13 = toolButton("退出", "SpeedButton13", t2);
    DateEdit1 = named(new ui::DateEdit(t2), "DateEdit1");
    DateEdit2 = named(new ui::DateEdit(t2), "DateEdit2");
    Edit3 = ui::namedLineEdit(QStringLiteral("Edit3"), t2);
    BitBtn4 = toolButton("查询", "BitBtn4", t2);
    DBGrid2 = listGrid(t2, "DBGrid2");
    auto* period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("统计时间："), t2));
    period->addWidget(DateEdit1);
    period->addWidget(new QLabel(QStringLiteral("至"), t2));
    period->addWidget(DateEdit2);
    period->addWidget(new QLabel(QStringLiteral("商品编号或名称："), t2));
    period->addWidget(Edit3);
    period->addWidget(BitBtn4);
    period->addStretch(1);
    auto* l2 = new QVBoxLayout(t2);
    l2->addLayout(ui::buttonRow({SpeedButton10, SpeedButton11, SpeedButton13, ui::stretch}));
    l2->addLayout(period);
    l2->addWidget(DBGrid2, 1);

    // ---- product tab
    QWidget* t3 = TabSheet3;
    auto* split = new QSplitter(Qt::Horizontal, t3);
    auto* categories = new QGroupBox(QStringLiteral("类别信息"), split);
    Edit4 = ui::namedLineEdit(QStringLiteral("Edit4"), categories);
    TreeView1 = named(new ui::CategoryTree(categories), "TreeView1");
    auto* lc = new QVBoxLayout(categories);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("类别名称："), categories));
    search->addWidget(Edit4);
    lc->addLayout(search);
    lc->addWidget(TreeView1, 1);
    auto* products = new QGroupBox(QStringLiteral("商品列表"), split);
    Edit5 = ui::namedLineEdit(QStringLiteral("Edit5"), products);
    CheckBox2 = named(new QCheckBox(QStringLiteral("显示禁用商品"), products), "CheckBox2");
    DBGrid3 = listGrid(products, "DBGrid3");
    auto* find = new QHBoxLayout;
    find->addWidget(new QLabel(QStringLiteral("商品信息查询："), products));
    find->addWidget(Edit5);
    find->addWidget(new QLabel(QStringLiteral("（输入商品编号、名称查询）"), products));
    find->addStretch(1);
    find->addWidget(CheckBox2);
    auto* lg = new QVBoxLayout(products);
    lg->addLayout(find);
    lg->addWidget(DBGrid3, 1);
    // Extra width goes to the product list at index 1; the category box keeps its share.
    split->setStretchFactor(1, 1);
    split->setSizes({200, 660});
    auto* l3 = new QVBoxLayout(t3);
    l3->addWidget(split);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);

    // This signal also fires when code changes the index, so places that reset the combo block its
    // signals first and refresh once themselves, if at all.
    ui::on(ComboBox1, &QComboBox::currentIndexChanged, this, [this](int) { ComboBox1Change(); });
    ui::on(BitBtn2, &QPushButton::clicked, this, &TdqkccxForm::ComboBox1Change);
    // clicked comes from the user only, unlike toggled, so the setChecked calls in OpenStockQuery
    // do not start a refresh.
    ui::on(CheckBox1, &QCheckBox::clicked, this, &TdqkccxForm::ComboBox1Change);
    ui::on(SpeedButton2, &QPushButton::clicked, this, &TdqkccxForm::SpeedButton2Click);
    ui::on(SpeedButton3, &QPushButton::clicked, this, &TdqkccxForm::SpeedButton3Click);
    ui::on(DBGrid1, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { SpeedButton3Click(); });
    ui::on(SpeedButton4, &QPushButton::clicked, this, &TdqkccxForm::SpeedButton4Click);
    ui::on(SpeedButton5, &QPushButton::clicked, this, &TdqkccxForm::SpeedButton5Click);
    ui::on(SpeedButton6, &QPushButton::clicked, this, &TdqkccxForm::SpeedButton6Click);
    ui::on(SpeedButton7, &QPushButton::clicked, this, &TdqkccxForm::SpeedButton7Click);
    ui::on(SpeedButton1, &QPushButton::clicked, this, &TdqkccxForm::SpeedButton1Click);
    ui::on(SpeedButton9, &QPushButton::clicked, this, &TdqkccxForm::SpeedButton9Click);
    ui::on(SpeedButton13, &QPushButton::clicked, this, &TdqkccxForm::SpeedButton9Click);
    ui::on(BitBtn4, &QPushButton::clicked, this, &TdqkccxForm::BitBtn4Click);
    ui::on(SpeedButton10, &QPushButton::clicked, this, &TdqkccxForm::SpeedButton10Click);
    ui::on(SpeedButton11, &QPushButton::clicked, this, &TdqkccxForm::SpeedButton11Click);
    ui::on(BitBtn1, &QPushButton::clicked, this, &TdqkccxForm::BitBtn1Click);
    ui::on(TreeView2, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem*, int) { BitBtn1Click(); });
    ui::on(BitBtn5, &QPushButton::clicked, this, &TdqkccxForm::BitBtn5Click);
    // The picker belongs to the stock tab; without this it would still be open when the user came
    // back to that tab.
    ui::on(PageControl1, &QTabWidget::currentChanged, this, [this](int) { Panel7->hide(); });
    ui::on(Edit5, &QLineEdit::textChanged, this, [this](const QString&) { Edit5Change(); });
    ui::on(Edit4, &QLineEdit::returnPressed, this, &TdqkccxForm::Edit4Enter);
    ui::on(CheckBox2, &QCheckBox::clicked, this, &TdqkccxForm::CheckBox2Click);
    // QLineEdit has no click signal, so the press that opens the picker is caught in eventFilter.
    Edit1->installEventFilter(this);
    // Mouse events of an item view arrive at its viewport, so a filter on the tree itself would
    // miss them. The position in the event is in viewport coordinates too.
    TreeView1->viewport()->installEventFilter(this);
    // The guard gets two actions: leaving the window, and cancelling the picker, which does
    // nothing while the picker is hidden.
    ui::ExitGuard::install(this, [this] { SpeedButton9Click(); }, [this] {
        if (!Panel7->isHidden()) BitBtn5Click();
    });
}

// The handlers run before the watched widget sees the press, and the event is then passed on, so
// the tree still selects and expands as usual. During TreeView1MouseDown the tree's current item
// is therefore still the old one, which is why the position is handed over.
bool TdqkccxForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == Edit1) Edit1Click();
        if (watched == TreeView1->viewport()) TreeView1MouseDown(static_cast<QMouseEvent*>(event)->position().toPoint());
    }
    return QDialog::eventFilter(watched, event);
}

// Resets the controls, reads the datasets, then shows the window. A database error in any of the
// reads shows its message and returns before showModal, so the window never appears half prepared.
void TdqkccxForm::OpenStockQuery(const QString& caption) {
    auto& dm = korvexsDMForm();
    const ui::BusyCursor busy;
    try {
        FillCategoryTree(TreeView1);
        {
            // Filling the combo, inserting an entry and setting the index can each emit
            // currentIndexChanged, which would run ComboBox1Change while the other controls still
            // hold the last session's values.
            const QSignalBlocker quietWarehouse(ComboBox1);
            FillChoices(ComboBox1, QStringLiteral("select [仓库名称] from [仓库]"));
            ComboBox1->insertItem(0, kAllWarehouses);
            // Inserting ahead of the current entry pushes its index up, from 0 to 1 for the first
            // warehouse, so the index is put back to the all-warehouse entry.
            ComboBox1->setCurrentIndex(0);
        }
        Edit1->setText(kAllCategories);
        for (QLineEdit* e : {Edit2, Edit3, Edit4, Edit6}) e->clear();
        {
            // clear() emits textChanged when there was text, and Edit5Change would then filter a
            // product list that is about to be reopened.
            const QSignalBlocker quietSearch(Edit5);
            Edit5->clear();
        }
        const QDate today = QDate::currentDate();
        // The period defaults to the current month so far: opened on the 17th, it runs from the
        // 1st to the 17th.
        DateEdit1->setDate(QDate(today.year(), today.month(), 1));
        DateEdit2->setDate(today);
        CheckBox1->setChecked(false);
        CheckBox2->setChecked(false);

        dm.ADODS_kcbdtj.close();
        // The first list must be unfiltered to agree with the category, name, model and hide-zero
        // controls reset above.
        dm.ADODS_kcbdtj.clearFilter();
        dm.ADODS_kcbdtj.open();
        DBGrid1->setDataset(&dm.ADODS_kcbdtj);
        SetUpStockGrid();

        // Empties the statistics table so that the second tab starts without the rows of an
        // earlier query. The deletion has to come before the reopening below, which reads the
        // table.
        dm.mainADOC.execute(QStringLiteral("delete from [商品变动统计]"));
        dm.ADODS_spbdtj.close();
        dm.ADODS_spbdtj.open();
        SetUpStatisticsGrid();

        dm.ADODS_spxx.close();
        dm.ADODS_spxx.open();
        // Agrees with CheckBox2, unticked above: disabled products stay out until the user asks
        // for them.
        dm.ADODS_spxx.setFilter(db::equals(QStringLiteral("禁用"), QStringLiteral("否")));
        DBGrid3->setDataset(&dm.ADODS_spxx);
        setUpProductGrid(DBGrid3);
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    }
    // Pairs with the all-categories text put in Edit1; the next ApplyStockFilter then adds no
    // category condition.
    CategoryId = -1;
    Panel7->hide();
    PageControl1->setCurrentIndex(0);
    setWindowTitle(caption);
    ui::showModal(this);
}

// Index 0 is the all-warehouse entry, and -1, an empty combo, counts as all warehouses too.
bool TdqkccxForm::warehouseChosen() const { return ComboBox1->currentIndex() > 0; }

// The choice is made afresh at each call, so a reference kept across a change of warehouse would
// point to the list no longer shown.
db::Dataset& TdqkccxForm::shownStockList() const {
    auto& dm = korvexsDMForm();
    return warehouseChosen() ? dm.ADOQ_kcbdtjX : dm.ADODS_kcbdtj;
}

// On false nothing has been written to out, so callers must test the result before using the row.
bool TdqkccxForm::currentStockRow(StockListRow* out) const {
    const db::Dataset& list = shownStockList();
    if (!list.isOpen() || list.isEmpty()) return false;
    out->code = list.fieldText(QStringLiteral("商品编号"));
    out->name = list.fieldText(QStringLiteral("商品名称"));
    out->unit = list.fieldText(QStringLiteral("单位"));
    out->model = list.fieldText(QStringLiteral("规格型号"));
    out->cost = list.field(QStringLiteral("成本均价")).toDouble();
    return true;
}

// Widths go by column name, not position as in the other grids, so one table serves both stock
// datasets whatever their column order.
void TdqkccxForm::SetUpStockGrid() {
    const std::pair<const char*, int> widths[] = {
        {"商品编号", 80}, {"商品名称", 120}, {"库存量", 60}, {"销售总数", 60}, {"上次进价", 60},
        {"成本均价", 60}, {"预设售价", 60}, {"售价总值", 70}, {"库存总值", 70}, {"单位", 60},
        {"规格型号", 80}, {"生产厂商", 120}, {"备注", 150}};
    for (const auto& [column, width] : widths) DBGrid1->setColumnWidth(QString::fromUtf8(column), width);
    // The column is hidden but has to stay in the dataset, since ApplyStockFilter compares
    // CategoryId with it.
    DBGrid1->setColumnHidden(QStringLiteral("类别编号"));
}

// Built anew from the controls each time, in the order category, name, model, hide-zero.
void TdqkccxForm::ApplyStockFilter() {
    db::Dataset& list = shownStockList();
    list.clearFilter();
    // Conditions are joined with "and", and blank controls add none. With category 5, no name,
    // model A4 and the box ticked, the filter is 类别编号 equal to 5, 规格型号 containing A4 and 库存量 not
    // 0.
    db::Filter f;
    if (CategoryId != -1) f = f && db::equals(QStringLiteral("类别编号"), CategoryId);
    const QString name = Edit2->text().trimmed();
    if (!name.isEmpty()) f = f && db::contains(QStringLiteral("商品名称"), name);
    const QString model = Edit6->text().trimmed();
    if (!model.isEmpty()) f = f && db::contains(QStringLiteral("规格型号"), model);
    // Tests for not zero instead of above zero, so products with negative stock stay visible.
    if (CheckBox1->isChecked()) f = f && db::notEquals(QStringLiteral("库存量"), 0);
    if (!f.isEmpty()) list.setFilter(f);
}

// Every refresh reads the list again, the all-warehouse one too, so stock moved since shows as it is now.
void TdqkccxForm::ComboBox1Change() {
    auto& dm = korvexsDMForm();
    try {
        if (!warehouseChosen()) {
            dm.ADODS_kcbdtj.close();
            dm.ADODS_kcbdtj.open();
            DBGrid1->setDataset(&dm.ADODS_kcbdtj);
        } else {
            dm.ADOQ_kcbdtjX.close();
            // The query takes the warehouse name as its parameter, which must be set before
            // open(); the close above makes open() run it again for the new name.
            dm.ADOQ_kcbdtjX.param(QStringLiteral("ckmc"), ComboBox1->currentText()).open();
            DBGrid1->setDataset(&dm.ADOQ_kcbdtjX);
        }
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    }
    SetUpStockGrid();
    // Comes last because it acts on the dataset just opened. After a failed read the function has
    // already returned, and neither grid nor filter is touched.
    ApplyStockFilter();
}

void TdqkccxForm::SpeedButton2Click() {
    {
        // Unblocked, the index change would refresh once with the old category and name, and the
        // call below a second time. That call is still needed, as no signal comes when the index
        // is 0 already.
        const QSignalBlocker quietWarehouse(ComboBox1);
        ComboBox1->setCurrentIndex(0);
    }
    Edit1->setText(kAllCategories);
    CategoryId = -1;
    Edit2->clear();
    ComboBox1Change();
}

void TdqkccxForm::SpeedButton3Click() {
    StockListRow row;
    // Calling an empty std::function throws, and a closed or empty list has no row to describe, so
    // both cases end quietly here.
    if (!stockHubLinks().showDetail || !currentStockRow(&row)) return;
    stockHubLinks().showDetail(row, DateEdit1->dateText(), DateEdit2->dateText());
}

// The printout gets the combo text, either 所有仓库 or a warehouse name, along with the dataset that
// the same combo selects.
void TdqkccxForm::SpeedButton4Click() { PrintStockList(ComboBox1->currentText().trimmed(), shownStockList()); }

void TdqkccxForm::SpeedButton5Click() {
    if (stockHubLinks().openReferenceLists) stockHubLinks().openReferenceLists(0);
}

void TdqkccxForm::SpeedButton6Click() {
    if (stockHubLinks().openReferenceLists) stockHubLinks().openReferenceLists(1);
}

// The same command as the main window's button, under the same right.
void TdqkccxForm::SpeedButton7Click() { app::runCommand(cmd::kSplitBundle); }

void TdqkccxForm::SpeedButton1Click() {
    StockListRow row;
    if (!currentStockRow(&row)) return;
    // The cost feeds every profit figure: rewriting it needs the right that guards product data.
    if (!CheckRight(cmd::kProducts)) return;
    auto& d = forms::get<TxgjjForm>();
    d.Fill(row);
    // The mode numbers are those RereadStockList takes: 1 for all warehouses, 2 for one. The
    // warehouse name is set in mode 2 only, and mode 1 does not read it there.
    if (warehouseChosen()) {
        d.CostEditMode = 2;
        d.CostEditWarehouse = ComboBox1->currentText();
    } else {
        d.CostEditMode = 1;
    }
    // Gives the editor the way back to RereadStockList. It has to be set before showModal, which
    // returns only when the dialog closes.
    d.StockWindow = this;
    ui::showModal(&d);
}

// Works from the mode and warehouse handed in, not from the combo. A mode other than 1 or 2 leaves
// the list as it is.
void TdqkccxForm::RereadStockList(int mode, const QString& warehouse) {
    auto& dm = korvexsDMForm();
    if (mode == 1) {
        dm.ADODS_kcbdtj.close();
        dm.ADODS_kcbdtj.open();
    } else if (mode == 2) {
        dm.ADOQ_kcbdtjX.close();
        dm.ADOQ_kcbdtjX.param(QStringLiteral("ckmc"), warehouse).open();
    } else {
        return;
    }
    SetUpStockGrid();
}

void TdqkccxForm::Edit1Click() {
    // A further click while the picker is open must not refill the tree, which would lose the
    // selection being made.
    if (!Panel7->isHidden()) return;
    FillCategoryTree(TreeView2);
    // move() takes coordinates of the panel's parent, TabSheet1. With the field at (200, 60) and
    // 24 high, the panel opens at (200, 84), its left edge in line with the field.
    const QPoint below = Edit1->mapTo(TabSheet1, QPoint(0, Edit1->height()));
    Panel7->move(below);
    Panel7->show();
    // The panel shares its parent with the grid and must be on top of it to be seen and clicked.
    Panel7->raise();
}

void TdqkccxForm::BitBtn1Click() {
    QTreeWidgetItem* node = TreeView2->currentItem();
    // A tree can have a current item that is not selected, so both are tested before the choice
    // counts.
    if (!node || !node->isSelected()) return;
    // The root means all categories and a leaf gives its own id. A node between them returns with
    // the picker still open, so the user can go on to a leaf. The root test comes first, so a root
    // without children still means all.
    if (!node->parent()) CategoryId = -1;
    else if (node->childCount() == 0) CategoryId = ui::CategoryTree::nodeId(node);
    else return;
    Edit1->setText(ui::CategoryTree::nodeName(node));
    Panel7->hide();
    ComboBox1Change();
}

// CategoryId and Edit1 are left alone, so the list keeps the category it had.
void TdqkccxForm::BitBtn5Click() { Panel7->hide(); }

void TdqkccxForm::TreeView1MouseDown(const QPoint& viewportPos) {
    auto& products = korvexsDMForm().ADODS_spxx;
    // The node is found from the press position, because the tree has not yet moved its selection
    // to it.
    if (products.isOpen()) FilterByCategoryNode(products, *TreeView1, viewportPos);
}

void TdqkccxForm::Edit5Change() {
    auto& products = korvexsDMForm().ADODS_spxx;
    if (products.isOpen()) FilterProductList(products, Edit5->text());
}

void TdqkccxForm::Edit4Enter() {
    const QString text = Edit4->text().trimmed();
    if (text.isEmpty()) return;
    // The search starts from the top each time and stops at the first name containing the text,
    // whatever its case, so pressing Enter again finds the same node. Without a match, selection
    // and filter stay as they were.
    for (QTreeWidgetItem* node : TreeView1->nodesInTreeOrder()) {
        if (!ui::CategoryTree::nodeName(node).contains(text, Qt::CaseInsensitive)) continue;
        TreeView1->setCurrentItem(node);
        node->setSelected(true);
        TreeView1->scrollToItem(node);
        TreeView1->setFocus();
        // Selecting a node from code sends no mouse press, so TreeView1MouseDown does not run and
        // the category filter has to be set here.
        auto& products = korvexsDMForm().ADODS_spxx;
        if (products.isOpen())
            products.setFilter(db::equals(QStringLiteral("类别编号"), ui::CategoryTree::nodeId(node)));
        return;
    }
}

// Unticking puts back the filter the window opens with.
void TdqkccxForm::CheckBox2Click() {
    auto& products = korvexsDMForm().ADODS_spxx;
    if (CheckBox2->isChecked()) products.clearFilter();
    else products.setFilter(db::equals(QStringLiteral("禁用"), QStringLiteral("否")));
}

void TdqkccxForm::SetUpStatisticsGrid() {
    auto& stats = korvexsDMForm().ADODS_spbdtj;
    DBGrid2->setDataset(&stats);
    DBGrid2->setColumnWidth(0, 80);
    DBGrid2->setColumnWidth(1, 100);
    // Covers however many columns the table has; fieldCount() is read after the dataset is opened,
    // as both callers make sure.
    for (int c = 2; c < stats.fieldCount(); ++c) DBGrid2->setColumnWidth(c, 60);
}

void TdqkccxForm::BitBtn4Click() {
    auto& dm = korvexsDMForm();
    const ui::BusyCursor busy;
    // Closed before the table is rebuilt, so that the later open reads the new rows. If the build
    // fails the dataset stays closed, and the detail and print buttons do nothing until a query
    // succeeds.
    dm.ADODS_spbdtj.close();
    try {
        BuildMovementStatistics(dm.mainADOC, DateEdit1->dateText(), DateEdit2->dateText(), Edit3->text());
        dm.ADODS_spbdtj.open();
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    }
    SetUpStatisticsGrid();
}

void TdqkccxForm::SpeedButton10Click() {
    const db::Dataset& stats = korvexsDMForm().ADODS_spbdtj;
    if (!stockHubLinks().showDetail || !stats.isOpen() || stats.isEmpty()) return;
    // Only code and name are filled from the statistics. Unit and model stay empty and cost stays
    // 0, so a showDetail handler cannot count on them.
    StockListRow row;
    row.code = stats.fieldText(QStringLiteral("商品编号"));
    row.name = stats.fieldText(QStringLiteral("商品名称"));
    stockHubLinks().showDetail(row, DateEdit1->dateText(), DateEdit2->dateText());
}

// The table as last built, under the period the fields show now.
void TdqkccxForm::SpeedButton11Click() {
    const db::Dataset& stats = korvexsDMForm().ADODS_spbdtj;
    // Only a closed dataset is refused; an open one without rows still goes to the printout.
    if (!stats.isOpen()) return;
    PrintMovementStatistics(DateEdit1->dateText(), DateEdit2->dateText(), stats);
}

void TdqkccxForm::CloseDatasets() {
    auto& dm = korvexsDMForm();
    for (db::Dataset* ds : {&dm.ADODS_kcbdtj, &dm.ADODS_spbdtj, &dm.ADODS_spxx}) {
        // The datasets belong to the data module and outlive this window, so a filter must not be
        // left behind for the next use.
        ds->clearFilter();
        ds->close();
    }
    Panel7->hide();
}

// accept() does not pass through reject(), so each way out has to close the datasets itself.
void TdqkccxForm::SpeedButton9Click() {
    CloseDatasets();
    accept();
}

// QDialog sends both Esc and the close box here.
void TdqkccxForm::reject() {
    CloseDatasets();
    QDialog::reject();
}

// The caption is all an opener chooses; the preparation and the tabs are the same for each.
void OpenDqkccx(const QString& caption) { forms::get<TdqkccxForm>().OpenStockQuery(caption); }
