/*
 * Runs the modal dialog in which products of one warehouse are chosen from two lists and gathered
 * in a buffer, working on three datasets the caller lends it. OpenPicker loads both lists for the
 * warehouse, empties the buffer and shows the dialog. A choice by button, Return or double click
 * ends in ListDblClick, which passes the matching list to the derived class's ChooseProduct.
 * Confirming calls HandOver while the buffer is still open, and only then are the datasets closed.
 * Cancelling asks first when the buffer holds rows.
 */
#include "stockdocs/stockpicker.h"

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
#include "db/dataset.h"
#include "db/error.h"
#include "master/producttables.h"
#include "purchasing/additems.h"
#include "ui/categorytree.h"
#include "ui/datagrid.h"
#include "ui/exitguard.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/typingfocus.h"

namespace {

ui::DataGrid* makeGrid(QWidget* parent, const char* name) {
    auto* g = new ui::DataGrid(parent);
    g->setObjectName(QString::fromUtf8(name));
    g->setRowSelect(true);
    g->setReadOnly(true);
    g->setTitlesCentred(true);
    return g;
}

}  // namespace

// Only the addresses of the datasets are kept, so they must outlive the dialog. Nothing is opened
// here; the grids get their data in OpenPicker.
StockPickerForm::StockPickerForm(db::Dataset& products, db::Dataset& categories, db::Dataset& buffer, QWidget* parent)
    : QDialog(parent), products_(&products), categories_(&categories), buffer_(&buffer) {
    resize(900, 540);
    auto* splitter = new QSplitter(this);

    auto* left = new QGroupBox(QStringLiteral("查询商品列表"), splitter);
    Edit1 = ui::namedLineEdit(QStringLiteral("Edit1"), left);
    // Return in Edit1 already runs BitBtn1Click, so a button that also answered Return as the
    // dialog's default would act on the same key press.
    BitBtn1 = ui::namedButton(QStringLiteral("加入所选商品"), QStringLiteral("BitBtn1"), left, ui::kNoAutoDefault);
    PageControl1 = new QTabWidget(left);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    DBGrid1 = makeGrid(PageControl1, "DBGrid1");
    PageControl1->addTab(DBGrid1, QStringLiteral("商品清单"));
    auto* treeTab = new QSplitter(PageControl1);
    TreeView1 = new ui::CategoryTree(treeTab);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    DBGrid2 = makeGrid(treeTab, "DBGrid2");
    treeTab->addWidget(TreeView1);
    treeTab->addWidget(DBGrid2);
    treeTab->setStretchFactor(1, 1);
    PageControl1->addTab(treeTab, QStringLiteral("商品列表"));
    auto* hint = new QLabel(QStringLiteral("请输入商品编号或名称查询商品，查询到商品后添加到右边所选商品"), left);
    hint->setWordWrap(true);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("输入商品编号或名称查询商品："), left));
    searchRow->addWidget(Edit1, 1);
    searchRow->addWidget(BitBtn1);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->addWidget(hint);
    leftLayout->addLayout(searchRow);
    leftLayout->addWidget(PageControl1, 1);

    auto* right = new QGroupBox(QStringLiteral("所选商品"), splitter);
    DBGrid3 = makeGrid(right, "DBGrid3");
    BitBtn2 = ui::namedButton(QStringLiteral("修改"), QStringLiteral("BitBtn2"), right, ui::kNoAutoDefault);
    BitBtn3 = ui::namedButton(QStringLiteral("删除"), QStringLiteral("BitBtn3"), right, ui::kNoAutoDefault);
    BitBtn4 = ui::namedButton(QStringLiteral("确定"), QStringLiteral("BitBtn4"), right, ui::kNoAutoDefault);
    BitBtn5 = ui::namedButton(QStringLiteral("取消"), QStringLiteral("BitBtn5"), right, ui::kNoAutoDefault);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->addWidget(DBGrid3, 1);
    rightLayout->addLayout(ui::buttonRow({BitBtn2, BitBtn3, ui::stretch, BitBtn4, BitBtn5}));

    splitter->addWidget(left);
    splitter->addWidget(right);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    ui::on(Edit1, &QLineEdit::textChanged, this, &StockPickerForm::Edit1Change);
    ui::on(Edit1, &QLineEdit::returnPressed, this, &StockPickerForm::BitBtn1Click);   // a scanned code: its line
    ui::on(BitBtn1, &QPushButton::clicked, this, &StockPickerForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &StockPickerForm::BitBtn2Click);
    ui::on(BitBtn3, &QPushButton::clicked, this, &StockPickerForm::BitBtn3Click);
    ui::on(BitBtn4, &QPushButton::clicked, this, &StockPickerForm::BitBtn4Click);
    ui::on(BitBtn5, &QPushButton::clicked, this, &StockPickerForm::BitBtn5Click);
    // The grid is captured by value because the loop variable is gone when the signal arrives;
    // ListDblClick uses the pointer to tell the lists apart.
    for (ui::DataGrid* g : {DBGrid1, DBGrid2})
        ui::on(g, &ui::DataGrid::cellDoubleClicked, this, [this, g](int, int) { ListDblClick(g); });
    ui::on(DBGrid3, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { BitBtn2Click(); });
    // Mouse presses in an item view go to its viewport, so a filter on the tree itself would not
    // see them.
    TreeView1->viewport()->installEventFilter(this);
    ui::ExitGuard::install(this, [this] { BitBtn5Click(); });
}

// The press is handled before the tree processes it, when its current item may still be the old
// one, hence the position is passed on. The event is then forwarded, so the tree still selects and
// expands as usual.
bool StockPickerForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TreeView1->viewport() && event->type() == QEvent::MouseButtonPress)
        TreeView1Click(static_cast<QMouseEvent*>(event)->position().toPoint());
    return QDialog::eventFilter(watched, event);
}

void StockPickerForm::OpenPicker(const QString& warehouse, const QString& caption) {
    {
        // The inner block ends the busy cursor before showModal, which does not return until the
        // dialog closes.
        ui::BusyCursor busy;
        // Trimmed once for both the query parameter and warehouse(): " 主仓库 " becomes "主仓库" in
        // each.
        warehouse_ = warehouse.trimmed();
        FillCategoryTree(TreeView1);
        for (db::Dataset* list : {products_, categories_}) {
            list->clearFilter();
            list->close();
            list->param(QStringLiteral("shck"), warehouse_).open();
        }
        DBGrid1->setDataset(products_);
        DBGrid2->setDataset(categories_);
        // The buffer is emptied while closed and opened afterwards, so the grid starts from the
        // emptied table and not from rows read earlier.
        buffer_->close();
        EmptyBuffer();
        buffer_->open();
        DBGrid3->setDataset(buffer_);
        {
            // Without the blocker, clearing leftover text would run Edit1Change and filter both
            // lists again.
            const QSignalBlocker quiet(Edit1);
            Edit1->clear();
        }
        PageControl1->setCurrentIndex(0);
        setWindowTitle(caption);
        ui::openOn(Edit1);
    }
    ui::showModal(this);
}

void StockPickerForm::Edit1Change() {
    FilterProductList(*products_, Edit1->text());
    FilterProductList(*categories_, Edit1->text());
}

void StockPickerForm::TreeView1Click(const QPoint& viewportPos) {
    if (categories_->isOpen()) FilterByCategoryNode(*categories_, *TreeView1, viewportPos);
}

// Index 0 is the tab added first in the constructor, the one holding DBGrid1.
void StockPickerForm::BitBtn1Click() { ListDblClick(PageControl1->currentIndex() == 0 ? DBGrid1 : DBGrid2); }

void StockPickerForm::ListDblClick(ui::DataGrid* grid) {
    db::Dataset* list = grid == DBGrid1 ? products_ : categories_;
    if (!list->isOpen() || list->isEmpty()) return;
    ChooseProduct(*list);
}

void StockPickerForm::BitBtn2Click() {
    if (!buffer_->isOpen() || buffer_->isEmpty()) return;
    ChangeBufferLine();
}

void StockPickerForm::BitBtn3Click() {
    try {
        DeleteWorkingLine(*buffer_);
    } catch (const db::Error& e) {
        // Rereads the buffer before the message appears, so the grid behind it shows what the
        // table really holds.
        buffer_->refresh();
        ui::error(e.text());
    }
}

// A db::Error from HandOver returns before CloseLists, leaving the lists and the gathered rows
// open for another try.
void StockPickerForm::BitBtn4Click() {
    try {
        HandOver();
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    }
    CloseLists();
    accept();
}

// Leaving with an empty buffer or discarding ends in accept(), as 确定 does, so the dialog's result
// code does not tell these exits apart.
void StockPickerForm::BitBtn5Click() {
    if (!buffer_->isOpen() || buffer_->isEmpty()) {
        CloseLists();
        accept();
        return;
    }
    switch (dialogs::askUnsavedLines(dialogs::kUnsavedProducts)) {
    // Goes through the normal confirm path, so a failed hand-over keeps the picker open here too.
    case dialogs::kSave: BitBtn4Click(); break;
    case dialogs::kDiscard:
        CloseLists();
        accept();
        break;
    default: break;
    }
}

void StockPickerForm::reject() {
    CloseLists();
    QDialog::reject();
}

// Closing does not delete buffer rows; discarded ones are cleared by EmptyBuffer at the next
// OpenPicker.
void StockPickerForm::CloseLists() {
    for (db::Dataset* list : {products_, categories_}) {
        list->clearFilter();
        list->close();
    }
    buffer_->close();
}
