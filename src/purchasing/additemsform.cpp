/*
 * Runs a modal window in which products are searched, picked into a basket table and handed over
 * together. AddItemsSetup names the datasets through member pointers into the shared data module,
 * and derived classes supply the line dialogs and the hand-over. OpenAddItems empties the basket
 * and opens the lists; a pick goes through ChooseFrom to ChooseLine, and "确定" reads the basket
 * table and passes its lines to TransferBasket. CheckBox1's tick is the one switch between the
 * full and the warehouse lists, which search, tree and picks follow through productList() and
 * categoryList().
 */
#include "purchasing/additemsform.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/dialogtexts.h"
#include "db/error.h"
#include "master/producttables.h"
#include "purchasing/additems.h"
#include "purchasing/linedialog.h"
#include "ui/categorytree.h"
#include "ui/datagrid.h"
#include "ui/exitguard.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/typingfocus.h"
#include "ui/windowparts.h"

namespace {

// Only looks like a link: a QLabel has no clicked signal, so the caller must install the event
// filter that turns a mouse release into the click.
QLabel* clickableLabel(QWidget* parent, const char* name, const QString& text) {
    auto* l = ui::named(new QLabel(text, parent), name);
    l->setCursor(Qt::PointingHandCursor);
    QPalette blue = l->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    l->setPalette(blue);
    return l;
}

}  // namespace

// The setup must name all four lists and the basket, even with warehouseOnly: CloseLists goes
// through every one, and following a null member pointer is undefined behaviour.
AddItemsForm::AddItemsForm(const AddItemsSetup& setup, QWidget* parent) : QDialog(parent), setup_(setup) {
    setWindowTitle(setup_.caption);
    resize(900, 560);

    auto* searchCaption = new QLabel(QStringLiteral("输入商品编号或名称查询商品："), this);
    Edit1 = ui::named(new QLineEdit(this), "Edit1");
    CheckBox1 = ui::named(new QCheckBox(QStringLiteral("只显示所选仓库商品信息"), this), "CheckBox1");
    BitBtn1 = ui::namedButton(QStringLiteral("加入所选商品"), QStringLiteral("BitBtn1"), this);

    PageControl1 = ui::named(new QTabWidget(this), "PageControl1");
    DBGrid1 = ui::documentGrid(PageControl1, "DBGrid1");
    PageControl1->addTab(DBGrid1, QStringLiteral("商品清单"));
    auto* treeTab = new QSplitter(PageControl1);
    TreeView1 = ui::named(new ui::CategoryTree(treeTab), "TreeView1");
    DBGrid2 = ui::documentGrid(treeTab, "DBGrid2");
    DBGrid2->setColumnHidden(QStringLiteral("类别编号"));
    treeTab->addWidget(TreeView1);
    treeTab->addWidget(DBGrid2);
    treeTab->setStretchFactor(1, 1);
    PageControl1->addTab(treeTab, QStringLiteral("商品列表"));
    DBGrid3 = ui::documentGrid(PageControl1, "DBGrid3");
    // Hidden by position because the name would not tell the two columns apart; a change in that
    // list's column order has to be matched here.
    DBGrid3->setColumnHidden(7);   // the second 库存数量
    if (setup_.warehouseOnly) {
        // The grid is created all the same, so the code that uses DBGrid3 needs no null check. The
        // hidden box stays ticked, which makes productList() and categoryList() return the
        // warehouse lists for good.
        DBGrid3->hide();
        CheckBox1->setChecked(true);
        CheckBox1->hide();
    } else {
        PageControl1->addTab(DBGrid3, QStringLiteral("最近进货"));
    }

    DBGrid4 = ui::documentGrid(this, "DBGrid4");
    // Hidden from view only: BitBtn2Click still reads 商品编号 from the basket's current line.
    for (const char* hidden : {"序号", "规格型号", "颜色", "商品编号"}) DBGrid4->setColumnHidden(QString::fromUtf8(hidden));
    const std::pair<const char*, int> basketWidths[] = {
        {"商品名称", 110}, {"单位", 40}, {"单价", 60}, {"折扣率", 50}, {"数量", 50}, {"总金额", 60}};
    for (const auto& [column, width] : basketWidths) DBGrid4->setColumnWidth(QString::fromUtf8(column), width);
    BitBtn2 = ui::namedButton(QStringLiteral("修改"), QStringLiteral("BitBtn2"), this);
    BitBtn3 = ui::namedButton(QStringLiteral("删除"), QStringLiteral("BitBtn3"), this);
    BitBtn4 = ui::namedButton(QStringLiteral("确定"), QStringLiteral("BitBtn4"), this);
    BitBtn5 = ui::namedButton(QStringLiteral("取消"), QStringLiteral("BitBtn5"), this);
    // In a QDialog, Return would otherwise also press an auto-default button, on top of the
    // returnPressed connection of Edit1.
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4, BitBtn5}) b->setAutoDefault(false);

    auto* left = new QVBoxLayout;
    auto* search = new QVBoxLayout;
    if (setup_.offersNewProduct) search->addWidget(new QLabel(QStringLiteral("步骤一："), this));
    search->addWidget(new QLabel(QStringLiteral("请输入商品编号或名称查询商品，查询到商品后添加到右边所选商品"), this));
    search->addWidget(searchCaption);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(Edit1, 1);
    searchRow->addWidget(CheckBox1);
    searchRow->addWidget(BitBtn1);
    search->addLayout(searchRow);
    if (setup_.offersNewProduct) {
        left->addLayout(search);
    } else {
        auto* group = new QGroupBox(QStringLiteral("查询商品列表"), this);
        group->setLayout(search);
        left->addWidget(group);
    }
    left->addWidget(PageControl1, 1);
    if (setup_.offersNewProduct) {
        Label5 = clickableLabel(this, "Label5", QStringLiteral("添加新商品"));
        Label7 = clickableLabel(this, "Label7", QStringLiteral("刷新商品库"));
        auto* stepTwo = new QHBoxLayout;
        stepTwo->addWidget(new QLabel(QStringLiteral("步骤二："), this));
        stepTwo->addWidget(new QLabel(QStringLiteral("如果是新的商品项目，即商品名称不在列表中，请点"), this));
        stepTwo->addWidget(Label5);
        stepTwo->addStretch(1);
        stepTwo->addWidget(Label7);
        left->addLayout(stepTwo);
        Label5->installEventFilter(this);
        Label7->installEventFilter(this);
    }

    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("所选商品"), this));
    right->addWidget(DBGrid4, 1);
    auto* basketButtons = new QGridLayout;
    basketButtons->addWidget(BitBtn2, 0, 0);
    basketButtons->addWidget(BitBtn3, 0, 1);
    basketButtons->addWidget(BitBtn4, 1, 0);
    basketButtons->addWidget(BitBtn5, 1, 1);
    right->addLayout(basketButtons);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 3);
    layout->addLayout(right, 2);

    ui::on(Edit1, &QLineEdit::textChanged, this, &AddItemsForm::Edit1Change);
    ui::on(Edit1, &QLineEdit::returnPressed, this, &AddItemsForm::BitBtn1Click);   // a scanned code: its line
    // clicked, not toggled: setChecked() from code does not emit it, so OpenAddItems can reset the
    // box without running the handler.
    ui::on(CheckBox1, &QCheckBox::clicked, this, &AddItemsForm::CheckBox1Click);
    ui::on(BitBtn1, &QPushButton::clicked, this, &AddItemsForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &AddItemsForm::BitBtn2Click);
    ui::on(BitBtn3, &QPushButton::clicked, this, &AddItemsForm::BitBtn3Click);
    ui::on(BitBtn4, &QPushButton::clicked, this, &AddItemsForm::BitBtn4Click);
    ui::on(BitBtn5, &QPushButton::clicked, this, &AddItemsForm::BitBtn5Click);
    for (ui::DataGrid* g : {DBGrid1, DBGrid2, DBGrid3})
        ui::on(g, &ui::DataGrid::cellDoubleClicked, this, [this, g](int, int) { ListDblClick(g); });
    ui::on(DBGrid4, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { BitBtn2Click(); });
    // The viewport, not the tree itself, receives the mouse events, and its coordinates are the
    // ones FilterByCategoryNode expects.
    TreeView1->viewport()->installEventFilter(this);
    ui::ExitGuard::install(this, [this] { BitBtn5Click(); });
}

bool AddItemsForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(event);
        if (watched == TreeView1->viewport()) TreeView1Click(me->position().toPoint());
        else if (Label5 && watched == Label5) Label5Click();
        else if (Label7 && watched == Label7) CheckBox1Click();
    }
    return QDialog::eventFilter(watched, event);
}

db::Dataset& AddItemsForm::productList() {
    auto& dm = korvexsDMForm();
    return CheckBox1->isChecked() ? dm.*setup_.warehouseProductList : dm.*setup_.productList;
}

db::Dataset& AddItemsForm::categoryList() {
    auto& dm = korvexsDMForm();
    return CheckBox1->isChecked() ? dm.*setup_.warehouseCategoryList : dm.*setup_.categoryList;
}

db::Dataset& AddItemsForm::basket() { return korvexsDMForm().*setup_.basket; }

void AddItemsForm::OpenAddItems(int target, const QString& warehouse) {
    auto& dm = korvexsDMForm();
    db::Dataset& products = dm.*setup_.productList;
    db::Dataset& categories = dm.*setup_.categoryList;
    if (setup_.warehouseOnly) {
        ui::BusyCursor busy;
        FillCategoryTree(TreeView1);
        // Set before CheckBox1Click, which binds it to the lists' parameter :shck. The search text
        // is cleared first too, as that call filters by it.
        PickWarehouse = warehouse;
        Edit1->clear();
        CheckBox1Click();   // the warehouse's two stock lists
        emptyBasket();
        PageControl1->setCurrentIndex(0);
        AddItemsTarget = target;
        setWindowTitle(setup_.caption);
    } else {
        ui::BusyCursor busy;
        FillCategoryTree(TreeView1);
        // The lists over every product show their first screens at once and read the rest meanwhile.
        // Closed first and the basket emptied (a write) before they open, so nothing is read for nothing.
        for (db::Dataset* list : {&products, &categories, &dm.ADODS_zjjh}) {
            list->close();
            // Applied to the shared datasets for this window's stay only; CloseLists sets it back
            // to 0.
            list->setIncremental(ui::DataGrid::kFittedRows);
        }
        emptyBasket();
        products.setSql(setup_.productListSql);
        products.open();
        categories.setSql(setup_.categoryListSql);
        categories.open();
        DBGrid1->setDataset(&products);
        DBGrid2->setDataset(&categories);
        dm.ADODS_zjjh.open();
        DBGrid3->setDataset(&dm.ADODS_zjjh);

        PickWarehouse = warehouse;
        // The grids already show the full lists, so no handler is needed here. Unticking has to
        // come before clearing the search: clear() on leftover text runs Edit1Change, which picks
        // its lists by this box.
        CheckBox1->setChecked(false);
        Edit1->clear();
        PageControl1->setCurrentIndex(0);
        AddItemsTarget = target;
        setWindowTitle(setup_.caption);
    }
    ui::openOn(Edit1);
    ui::showModal(this);
}

// The rows are removed over the connection, not through the dataset, so the dataset is closed
// before and opened after to show the empty table. This also removes lines left by an earlier
// opening that was cancelled, since CloseLists closes the basket without deleting its rows.
void AddItemsForm::emptyBasket() {
    basket().close();
    EmptyWorkingTable(korvexsDMForm().mainADOC, setup_.basketTable);
    basket().open();
    DBGrid4->setDataset(&basket());
}

// Both lists are filtered whichever tab is in front, so changing between them keeps the search.
void AddItemsForm::Edit1Change() {
    FilterProductList(productList(), Edit1->text());
    FilterProductList(categoryList(), Edit1->text());
}

// Ticked, the two warehouse lists are queried again for PickWarehouse; unticked, the full lists
// stay open and only get the search filter again. Either way the search text replaces a category
// filter, and both grids are moved to the lists now in force.
void AddItemsForm::CheckBox1Click() {
    auto& dm = korvexsDMForm();
    if (CheckBox1->isChecked()) {
        for (db::Dataset* list : {&(dm.*setup_.warehouseProductList), &(dm.*setup_.warehouseCategoryList)}) {
            list->close();
            list->param(QStringLiteral("shck"), PickWarehouse).open();
            FilterProductList(*list, Edit1->text());
        }
    } else {
        FilterProductList(dm.*setup_.productList, Edit1->text());
        FilterProductList(dm.*setup_.categoryList, Edit1->text());
    }
    DBGrid1->setDataset(&productList());
    DBGrid2->setDataset(&categoryList());
    DBGrid2->setColumnHidden(QStringLiteral("类别编号"));
}

void AddItemsForm::TreeView1Click(const QPoint& viewportPos) {
    FilterByCategoryNode(categoryList(), *TreeView1, viewportPos);
}

void AddItemsForm::BitBtn1Click() {
    // The indexes follow the addTab order in the constructor. The default case is "最近进货", a tab
    // that exists only without warehouseOnly.
    switch (PageControl1->currentIndex()) {
    case 0: ChooseFrom(productList(), false); break;
    case 1: ChooseFrom(categoryList(), false); break;
    default: ChooseFrom(korvexsDMForm().ADODS_zjjh, true); break;
    }
}

// Takes the dataset the grid shows, so the pick does not depend on the current tab.
void AddItemsForm::ListDblClick(ui::DataGrid* grid) {
    if (grid->dataset()) ChooseFrom(*grid->dataset(), grid == DBGrid3);
}

// Picks the current row of `list`. The recent-purchases list names its columns differently, so
// `recent` selects 单价 and 库存数量 in place of the setup's price column and 库存数. The product itself is
// read by its code, and when that yields nothing no dialog opens.
void AddItemsForm::ChooseFrom(db::Dataset& list, bool recent) {
    if (!list.isOpen() || list.isEmpty()) return;
    const QString code = list.fieldText(QStringLiteral("商品编号"));
    const double price = list.field(recent ? QStringLiteral("单价") : setup_.priceColumn).toDouble();
    const double stock = list.field(recent ? QStringLiteral("库存数量") : QStringLiteral("库存数")).toDouble();
    const auto product = ReadLineProduct(code);
    if (!product) return;
    ChooseLine(*product, stock, price);
}

void AddItemsForm::BitBtn2Click() {
    if (!basket().isOpen() || basket().isEmpty()) return;
    // Only the code comes from the basket line; the product data is read anew for the dialog.
    const auto product = ReadLineProduct(basket().fieldText(QStringLiteral("商品编号")));
    if (!product) return;
    ChangeBasketLine(*product);
}

void AddItemsForm::BitBtn3Click() {
    try {
        // No callback is passed, as this class keeps no total that would have to follow the
        // deletion. After an error the basket is read again, so the grid shows the stored lines.
        DeleteWorkingLine(basket());
    } catch (const db::Error& e) {
        basket().refresh();
        ui::error(e.text());
    }
}

void AddItemsForm::BitBtn4Click() {
    try {
        if (!basket().isOpen()) basket().open();
        // The lines come from the basket table over the connection, not from the grid's rows. An
        // error in reading or in the hand-over returns before CloseLists, so the window and its
        // basket stay open for another try.
        TransferBasket(ReadWorkingLines(korvexsDMForm().mainADOC, setup_.basketTable));
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    }
    CloseLists();
    accept();
}

// An empty basket closes without a question. Discarding also ends in accept(), so the dialog's
// result does not tell the caller whether anything was handed over.
void AddItemsForm::BitBtn5Click() {
    if (!basket().isOpen() || basket().isEmpty()) {
        CloseLists();
        accept();
        return;
    }
    switch (dialogs::askUnsavedLines(dialogs::kUnsavedProducts)) {
    // Saving goes the way of "确定", so a failed hand-over keeps the window open here too. Any
    // answer other than save or discard returns to the window.
    case dialogs::kSave: BitBtn4Click(); break;
    case dialogs::kDiscard:
        CloseLists();
        accept();
        break;
    default: break;
    }
}

void AddItemsForm::reject() {
    CloseLists();
    QDialog::reject();
}

// The datasets belong to the shared data module and outlive this window, so filter and incremental
// reading are reset for whoever opens them next. The basket is closed last, after TransferBasket
// has had its lines.
void AddItemsForm::CloseLists() {
    auto& dm = korvexsDMForm();
    // Closed before the filter goes, so what a list has not read yet is dropped, not read for nothing.
    for (auto list : {setup_.productList, setup_.categoryList, setup_.warehouseProductList, setup_.warehouseCategoryList}) {
        (dm.*list).close();
        (dm.*list).clearFilter();
        (dm.*list).setIncremental(0);
    }
    dm.ADODS_zjjh.close();
    dm.ADODS_zjjh.setIncremental(0);
    basket().close();
}
