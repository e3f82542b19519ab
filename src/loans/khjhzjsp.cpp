/*
 * Lets the user collect products in a basket table and then copies the basket into the working
 * lines of the document that opened the picker. Each kind of document registers under a code;
 * OpenStockPicker looks the code up, insists on a warehouse and hands both to Open, which loads
 * the lists and empties the basket. Choosing a product opens the quantity dialog, which writes the
 * basket line, and 确定 copies the lines over. The lists and the basket are datasets of the data
 * module, so Open resets them and leaving closes them. EditStockLine goes past the basket and
 * changes a document line directly.
 */
#include "loans/fixedwindow.h"
#include "loans/khjhzjsp.h"

#include <QComboBox>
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
#include <map>

#include "app/dialogtexts.h"
#include "data/korvexsDM.h"
#include "data/money.h"
#include "data/posting.h"
#include "db/error.h"
#include "loans/khjhxgsp.h"
#include "master/producttables.h"
#include "purchasing/additems.h"
#include "purchasing/cgjhxgsp.h"
#include "ui/categorytree.h"
#include "ui/datagrid.h"
#include "ui/exitguard.h"
#include "ui/forms.h"
#include "ui/layouthelpers.h"
#include "ui/handback.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/typingfocus.h"
#include "ui/windowparts.h"

namespace {

// A static inside the function is built on first use, so a registration made during static
// initialisation in another source file finds the map ready.
std::map<int, StockPickerCaller>& callers() {
    static std::map<int, StockPickerCaller> c;
    return c;
}

void setWidths(ui::DataGrid* grid, std::initializer_list<std::pair<const char*, int>> widths) {
    for (const auto& [column, width] : widths) grid->setColumnWidth(QString::fromUtf8(column), width);
}

// The caller's function is asked each time the picker opens, not at registration, so it may name a
// dataset that did not exist back then. Without one the data module's ADODS_tmpjhd is used.
db::Dataset& linesDatasetOf(const StockPickerCaller& c) {
    return c.linesDataset ? c.linesDataset() : korvexsDMForm().ADODS_tmpjhd;
}

}  // namespace

// emplace leaves an existing entry alone, so the first registration of a code stays in force and
// the second one throws.
void RegisterStockPickerCaller(int callerCode, StockPickerCaller caller) {
    if (!callers().emplace(callerCode, std::move(caller)).second)
        throw ui::RegistrationError(
            QStringLiteral("“TkhjhzjspForm”的调用代码%1已经登记过，不能再次登记！").arg(callerCode));
}

bool HasStockPickerCaller(int callerCode) { return callers().count(callerCode) != 0; }

// Returns false only when no warehouse is chosen, and throws for an unregistered code. True means
// the picker was opened, not that lines were added.
bool OpenStockPicker(int callerCode, QComboBox* warehouseChoice) {
    const auto it = callers().find(callerCode);
    if (it == callers().end())
        throw ui::RegistrationError(QStringLiteral("“TkhjhzjspForm”没有登记调用代码%1！").arg(callerCode));
    const StockPickerCaller& caller = it->second;
    // A missing combo box and a text of blanks alone both count as no warehouse.
    const QString warehouse = warehouseChoice ? warehouseChoice->currentText().trimmed() : QString();
    if (warehouse.isEmpty()) {
        ui::error(caller.emptyWarehouseMessage);
        if (warehouseChoice) warehouseChoice->setFocus();
        return false;
    }
    forms::get<TkhjhzjspForm>().Open(warehouse, caller);
    return true;
}

// Changes the quantity of the current working line. Nothing happens when the dataset is closed or
// empty, or when the line's product can no longer be read.
void EditStockLine(db::Dataset& workingLines) {
    if (!workingLines.isOpen() || workingLines.isEmpty()) return;
    const QString code = workingLines.fieldText(QStringLiteral("商品编号"));
    const auto product = ReadLineProduct(code);
    if (!product) return;
    auto& d = forms::get<TkhjhxgspForm>();
    // The stock shown is the product's total, since a working line is opened here without a
    // warehouse list to take a figure from.
    if (!d.FillFromProduct(code, FormatGeneral(product->totalStock),
                           FormatGeneral(workingLines.field(QStringLiteral("数量")).toDouble())))
        return;
    d.LineMode = kStockWorkingLine;
    d.IsNew = false;
    // The dialog must write to the dataset whose current row was just shown; left unset, it would
    // use the data module's lines instead.
    d.WorkingLines = &workingLines;
    ui::showModal(&d);
}

TkhjhzjspForm::TkhjhzjspForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("khjhzjspForm"));
    setWindowTitle(QStringLiteral("增加借货商品"));
    FixWindowFrame(*this, 880, 540);

    auto* leftPane = new QGroupBox(QStringLiteral("查询商品列表"));
    auto* hint = new QLabel(QStringLiteral("请输入商品编号或名称查询商品，查询到商品后添加到右边所选商品"), leftPane);
    auto* searchCaption = new QLabel(QStringLiteral("输入商品编号或名称查询商品："), leftPane);
    Edit1 = ui::namedLineEdit(QStringLiteral("Edit1"), leftPane);
    BitBtn1 = ui::namedButton(QStringLiteral("加入所选商品"), QStringLiteral("BitBtn1"), leftPane, ui::kNoAutoDefault);
    PageControl1 = new QTabWidget(leftPane);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    DBGrid1 = ui::documentGrid(PageControl1, "DBGrid1");
    setWidths(DBGrid1, {{"商品编号", 60}, {"商品名称", 100}, {"单位", 50}, {"规格", 60}, {"颜色", 50}, {"库存数", 50}});
    PageControl1->addTab(DBGrid1, QStringLiteral("商品清单"));
    auto* treeTab = new QSplitter(PageControl1);
    TreeView1 = new ui::CategoryTree(treeTab);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    DBGrid2 = ui::documentGrid(treeTab, "DBGrid2");
    setWidths(DBGrid2, {{"商品编号", 60}, {"商品名称", 90}, {"单位", 40}, {"规格", 50}, {"库存数", 50}});
    DBGrid2->setColumnHidden(QStringLiteral("类别编号"));
    treeTab->addWidget(TreeView1);
    treeTab->addWidget(DBGrid2);
    treeTab->setStretchFactor(1, 1);
    PageControl1->addTab(treeTab, QStringLiteral("商品列表"));

    auto* rightPane = new QGroupBox(QStringLiteral("所选商品"));
    DBGrid3 = ui::documentGrid(rightPane, "DBGrid3");
    // Hidden from the user but still needed: the quantity dialog writes both columns, and
    // BitBtn2Click reads 商品编号 to find the product again.
    DBGrid3->setColumnHidden(QStringLiteral("序号"));
    DBGrid3->setColumnHidden(QStringLiteral("商品编号"));
    setWidths(DBGrid3, {{"商品名称", 100}, {"单位", 60}, {"规格型号", 80}, {"颜色", 60}, {"数量", 60}});
    BitBtn2 = ui::namedButton(QStringLiteral("修改"), QStringLiteral("BitBtn2"), rightPane, ui::kNoAutoDefault);
    BitBtn3 = ui::namedButton(QStringLiteral("删除"), QStringLiteral("BitBtn3"), rightPane, ui::kNoAutoDefault);
    BitBtn4 = ui::namedButton(QStringLiteral("确定"), QStringLiteral("BitBtn4"), rightPane, ui::kNoAutoDefault);
    BitBtn5 = ui::namedButton(QStringLiteral("取消"), QStringLiteral("BitBtn5"), rightPane, ui::kNoAutoDefault);

    auto* left = new QVBoxLayout(leftPane);
    left->addWidget(hint);
    left->addWidget(searchCaption);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(Edit1, 1);
    searchRow->addWidget(BitBtn1);
    left->addLayout(searchRow);
    left->addWidget(PageControl1, 1);
    auto* right = new QVBoxLayout(rightPane);
    right->addWidget(DBGrid3, 1);
    auto* buttons = new QGridLayout;
    buttons->addWidget(BitBtn2, 0, 0);
    buttons->addWidget(BitBtn3, 0, 1);
    buttons->addWidget(BitBtn4, 1, 0);
    buttons->addWidget(BitBtn5, 1, 1);
    right->addLayout(buttons);
    auto* divider = new QSplitter(this);
    divider->addWidget(leftPane);
    divider->addWidget(rightPane);
    divider->setStretchFactor(0, 3);
    divider->setStretchFactor(1, 2);
    divider->setSizes({500, 360});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(divider);

    ui::on(Edit1, &QLineEdit::textChanged, this, &TkhjhzjspForm::Edit1Change);
    ui::on(Edit1, &QLineEdit::returnPressed, this, &TkhjhzjspForm::BitBtn1Click);   // a scanned code: its line
    ui::on(BitBtn1, &QPushButton::clicked, this, &TkhjhzjspForm::BitBtn1Click);
    // Each list passes its own grid, so a double click uses the row that was clicked without
    // asking which tab is in front.
    ui::on(DBGrid1, &ui::DataGrid::cellDoubleClicked, this, [this] { ListDblClick(DBGrid1); });
    ui::on(DBGrid2, &ui::DataGrid::cellDoubleClicked, this, [this] { ListDblClick(DBGrid2); });
    ui::on(DBGrid3, &ui::DataGrid::cellDoubleClicked, this, [this] { BitBtn2Click(); });
    ui::on(BitBtn2, &QPushButton::clicked, this, &TkhjhzjspForm::BitBtn2Click);
    ui::on(BitBtn3, &QPushButton::clicked, this, &TkhjhzjspForm::BitBtn3Click);
    ui::on(BitBtn4, &QPushButton::clicked, this, &TkhjhzjspForm::BitBtn4Click);
    ui::on(BitBtn5, &QPushButton::clicked, this, &TkhjhzjspForm::BitBtn5Click);
    // Qt delivers mouse presses in a scrolling view to its viewport, so a filter on the tree
    // itself would not see them.
    TreeView1->viewport()->installEventFilter(this);
    ui::ExitGuard::install(this, [this] { BitBtn5Click(); });
}

bool TkhjhzjspForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TreeView1->viewport() && event->type() == QEvent::MouseButtonPress)
        TreeView1MouseDown(static_cast<QMouseEvent*>(event)->position().toPoint());
    // The press is passed on after filtering, so the tree still selects and expands its nodes.
    return QDialog::eventFilter(watched, event);
}

// Prepares everything for one warehouse and one caller, then shows the picker. Whatever an earlier
// use left behind, such as filters, basket rows, search text and caption, is replaced first.
void TkhjhzjspForm::Open(const QString& warehouse, const StockPickerCaller& caller) {
    auto& dm = korvexsDMForm();
    // Both are kept for CopyBasket, which runs later from the buttons; the dataset must therefore
    // outlive the picker's stay on screen.
    lines_ = caller.lines;
    linesDataset_ = &linesDatasetOf(caller);
    {
        // The inner block ends before the picker is shown, so the busy cursor is gone by the time
        // the user can act.
        ui::BusyCursor busy;
        FillCategoryTree(TreeView1);
        for (db::Dataset* list : {&dm.ADOQ_spqdwjck, &dm.ADOQ_splbwjck}) {
            // A filter from the last search would hide products, and the query has to be closed to
            // run again with the new warehouse.
            list->clearFilter();
            list->close();
            list->param(QStringLiteral("shck"), warehouse).open();
        }
        DBGrid1->setDataset(&dm.ADOQ_spqdwjck);
        DBGrid2->setDataset(&dm.ADOQ_splbwjck);
        // The table is emptied through the connection, behind the dataset's back; closing before
        // and opening after makes the grid start with the empty basket.
        dm.ADODS_tmpxzjhd.close();
        EmptyWorkingTable(dm.mainADOC, WorkingTable::LoanBasket);
        dm.ADODS_tmpxzjhd.open();
        DBGrid3->setDataset(&dm.ADODS_tmpxzjhd);
        {
            const QSignalBlocker quiet(Edit1);   // the lists were opened unfiltered already
            Edit1->clear();
        }
        PageControl1->setCurrentIndex(0);
        setWindowTitle(caller.caption);
        ui::openOn(Edit1);
    }
    ui::showModal(this);
}

// Both lists are narrowed, so the search still holds when the user changes tabs.
void TkhjhzjspForm::Edit1Change() {
    auto& dm = korvexsDMForm();
    FilterProductList(dm.ADOQ_spqdwjck, Edit1->text());
    FilterProductList(dm.ADOQ_splbwjck, Edit1->text());
}

// Only the list beside the tree follows the category; the one on the first tab is left as it is.
void TkhjhzjspForm::TreeView1MouseDown(const QPoint& viewportPos) {
    FilterByCategoryNode(korvexsDMForm().ADOQ_splbwjck, *TreeView1, viewportPos);
}

// Takes the current row of the list in front. Enter in the search box comes here too, so a typed
// code adds the row the filter leaves current.
void TkhjhzjspForm::BitBtn1Click() {
    auto& dm = korvexsDMForm();
    ChooseFrom(PageControl1->currentIndex() == 0 ? dm.ADOQ_spqdwjck : dm.ADOQ_splbwjck);
}

void TkhjhzjspForm::ListDblClick(ui::DataGrid* grid) {
    if (grid->dataset()) ChooseFrom(*grid->dataset());
}

// Offers the list's current product with its 库存数 and a quantity of 1. The line is always a new
// one: choosing the same product twice gives two basket rows, as no existing row is looked for
// here.
void TkhjhzjspForm::ChooseFrom(db::Dataset& list) {
    if (!list.isOpen() || list.isEmpty()) return;
    auto& d = forms::get<TkhjhxgspForm>();
    // False when the product was removed after the list was loaded; no quantity is asked then.
    if (!d.FillFromProduct(list.fieldText(QStringLiteral("商品编号")),
                           FormatGeneral(list.field(QStringLiteral("库存数")).toDouble()), QStringLiteral("1")))
        return;
    d.LineMode = kStockBasketLine;
    d.IsNew = true;
    ui::showModal(&d);
}

// Reopens the quantity dialog on the current basket line. The stock shown is the product's total,
// which can differ from the warehouse list's figure seen when the line was added.
void TkhjhzjspForm::BitBtn2Click() {
    auto& basket = korvexsDMForm().ADODS_tmpxzjhd;
    if (!basket.isOpen() || basket.isEmpty()) return;
    const QString code = basket.fieldText(QStringLiteral("商品编号"));
    const auto product = ReadLineProduct(code);
    if (!product) return;
    auto& d = forms::get<TkhjhxgspForm>();
    if (!d.FillFromProduct(code, FormatGeneral(product->totalStock),
                           FormatGeneral(basket.field(QStringLiteral("数量")).toDouble())))
        return;
    d.LineMode = kStockBasketLine;
    // ChooseFrom sets this to true on the same dialog; without the reset, changing a line would
    // append a second one.
    d.IsNew = false;
    ui::showModal(&d);
}

void TkhjhzjspForm::BitBtn3Click() {
    auto& basket = korvexsDMForm().ADODS_tmpxzjhd;
    try {
        DeleteWorkingLine(basket);
    } catch (const db::Error& e) {
        // Reads the basket again after a failed delete, so the grid shows what the table really
        // holds.
        basket.refresh();
        ui::error(e.text());
    }
}

void TkhjhzjspForm::BitBtn4Click() {
    // If copying fails the picker stays open and the basket dataset is not closed, so the user can
    // try again.
    if (!CopyBasket()) return;
    CloseLists();
    accept();
}

// An empty basket is left without a question. Otherwise the user decides, and discarding also ends
// in accept, so the dialog result does not tell whether lines were taken over.
void TkhjhzjspForm::BitBtn5Click() {
    auto& basket = korvexsDMForm().ADODS_tmpxzjhd;
    if (!basket.isOpen() || basket.isEmpty()) {
        CloseLists();
        accept();
        return;
    }
    switch (dialogs::askUnsavedLines(dialogs::kUnsavedProducts)) {
    // Saving goes the same way as 确定, so a failed copy keeps the picker open here as well.
    case dialogs::kSave: BitBtn4Click(); break;
    case dialogs::kDiscard:
        CloseLists();
        accept();
        break;
    // Any other answer returns to the picker with the basket unchanged.
    default: break;
    }
}

bool TkhjhzjspForm::CopyBasket() {
    auto& dm = korvexsDMForm();
    db::Dataset& working = linesDataset_ ? *linesDataset_ : dm.ADODS_tmpjhd;
    try {
        // lines_ tells which working table receives the basket, while the dataset reopened below
        // is what shows it; a caller's registration has to keep the two in step.
        CopyBasketIntoLines(dm.mainADOC, WorkingTable::LoanBasket, lines_);
    } catch (const db::Error& e) {
        ui::error(e.text());
        return false;
    }
    // The rows were added through the connection, so the open dataset does not hold them; opening
    // it again brings them into the document's grid.
    working.close();
    working.open();
    return true;
}

// Filters are removed so that they do not affect the next use of these datasets. The basket is
// only closed; its rows stay in the table until Open empties it.
void TkhjhzjspForm::CloseLists() {
    auto& dm = korvexsDMForm();
    for (db::Dataset* list : {&dm.ADOQ_spqdwjck, &dm.ADOQ_splbwjck}) {
        list->clearFilter();
        list->close();
    }
    dm.ADODS_tmpxzjhd.close();
}
