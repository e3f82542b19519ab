/*
 * Runs the product window, with a category tree beside the product list. Open() rebuilds the tree
 * and reopens ADODS_spxx, and done() returns that dataset to its closed, unfiltered state. Tree
 * clicks, the category search, the quick find and the check box all work through the dataset's one
 * filter, so the last one to set it decides what is listed. Categories are changed by SQL here or
 * through the TeditlbForm dialog, while product changes work on the list's current row or pass to
 * the edit window.
 */
#include "master/spxxsz.h"

#include <QCheckBox>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/vornpreview.h"
#include "data/korvexsDM.h"
#include "db/connection.h"
#include "master/drspxx.h"
#include "master/editlb.h"
#include "master/producttables.h"
#include "master/spxxszreport.h"
#include "master/spxxszs.h"
#include "ui/categorytree.h"
#include "ui/datagrid.h"
#include "ui/forms.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"
#include "ui/slotguard.h"

namespace {

const QString kDisabled = QStringLiteral("禁用");
const QString kYes = QStringLiteral("是");
const QString kNo = QStringLiteral("否");

// The grid, the handlers and the report all work on this one dataset, so its filter and current
// row are shared state.
db::Dataset& spxx() { return korvexsDMForm().ADODS_spxx; }

// Enter belongs to the quick find; no button may take it as the dialog's default.
QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    return ui::namedButton(caption, QString::fromLatin1(name), parent, ui::kNoAutoDefault);
}

}  // namespace

void OpenSpxxsz() { forms::get<TspxxszForm>().Open(); }

TspxxszForm::TspxxszForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("spxxszForm"));
    setWindowTitle(QStringLiteral("商品信息"));

    auto* categories = new QGroupBox(QStringLiteral("类别信息"), this);
    auto* findRow = new QHBoxLayout;
    findRow->addWidget(new QLabel(QStringLiteral("类别名称："), categories));
    Edit1 = new QLineEdit(categories);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    findRow->addWidget(Edit1);
    TreeView1 = new ui::CategoryTree(categories);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    auto* categoryButtons = new QHBoxLayout;
    BitBtn1 = button(categories, "BitBtn1", QStringLiteral("增加类别"));
    BitBtn2 = button(categories, "BitBtn2", QStringLiteral("修改类别"));
    BitBtn3 = button(categories, "BitBtn3", QStringLiteral("删除类别"));
    categoryButtons->addWidget(BitBtn1);
    categoryButtons->addWidget(BitBtn2);
    categoryButtons->addWidget(BitBtn3);
    auto* categoryLayout = new QVBoxLayout(categories);
    categoryLayout->addLayout(findRow);
    categoryLayout->addWidget(TreeView1, 1);
    categoryLayout->addLayout(categoryButtons);
    categoryLayout->addWidget(new QLabel(QStringLiteral("注：请首先建立商品类别，然后"), categories));
    categoryLayout->addWidget(new QLabel(QStringLiteral("录入相应的商品资料。"), categories));

    auto* products = new QGroupBox(QStringLiteral("商品列表"), this);
    auto* tools = new QHBoxLayout;
    SpeedButton1 = button(products, "SpeedButton1", QStringLiteral("增加"));
    SpeedButton2 = button(products, "SpeedButton2", QStringLiteral("修改"));
    SpeedButton3 = button(products, "SpeedButton3", QStringLiteral("删除"));
    SpeedButton6 = button(products, "SpeedButton6", QStringLiteral("禁用"));
    SpeedButton7 = button(products, "SpeedButton7", QStringLiteral("打印"));
    SpeedButton8 = button(products, "SpeedButton8", QStringLiteral("导入"));
    SpeedButton5 = button(products, "SpeedButton5", QStringLiteral("退出"));
    for (QPushButton* b : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton6, SpeedButton7, SpeedButton8,
                           SpeedButton5}) {
        b->setFlat(true);
        tools->addWidget(b);
    }
    tools->addStretch();
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("商品快速查询："), products));
    Edit2 = new QLineEdit(products);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    searchRow->addWidget(Edit2, 1);
    CheckBox1 = new QCheckBox(QStringLiteral("显示禁用商品"), products);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    searchRow->addWidget(CheckBox1);
    DBGrid1 = new ui::DataGrid(products);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setRowSelect(true);
    DBGrid1->setReadOnly(true);
    DBGrid1->setTitlesCentred(true);
    DBGrid1->setDataset(&spxx());
    auto* productLayout = new QVBoxLayout(products);
    productLayout->addLayout(tools);
    productLayout->addLayout(searchRow);
    productLayout->addWidget(DBGrid1, 1);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(categories, 1);
    layout->addWidget(products, 3);

    ui::on(Edit1, &QLineEdit::returnPressed, this, &TspxxszForm::Edit1Enter);
    // itemPressed comes from the mouse alone; selecting a node in code does not raise it, which is
    // why Edit1Enter chooses and filters by itself.
    ui::on(TreeView1, &QTreeWidget::itemPressed, this, [this](QTreeWidgetItem* node) { TreeView1MouseDown(node); });
    ui::on(BitBtn1, &QPushButton::clicked, this, &TspxxszForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &TspxxszForm::BitBtn2Click);
    ui::on(BitBtn3, &QPushButton::clicked, this, &TspxxszForm::BitBtn3Click);
    ui::on(SpeedButton1, &QPushButton::clicked, this, &TspxxszForm::SpeedButton1Click);
    ui::on(SpeedButton2, &QPushButton::clicked, this, &TspxxszForm::SpeedButton2Click);
    ui::on(SpeedButton3, &QPushButton::clicked, this, &TspxxszForm::SpeedButton3Click);
    ui::on(SpeedButton6, &QPushButton::clicked, this, &TspxxszForm::SpeedButton6Click);
    ui::on(SpeedButton7, &QPushButton::clicked, this, &TspxxszForm::SpeedButton7Click);
    ui::on(SpeedButton8, &QPushButton::clicked, this, &TspxxszForm::SpeedButton8Click);
    ui::on(SpeedButton5, &QPushButton::clicked, this, &TspxxszForm::SpeedButton5Click);
    ui::on(Edit2, &QLineEdit::textChanged, this, &TspxxszForm::Edit2Change);
    ui::on(CheckBox1, &QCheckBox::clicked, this, &TspxxszForm::CheckBox1Click);
    ui::on(DBGrid1, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { SpeedButton2Click(); });
}

void TspxxszForm::Open() {
    FillCategoryTree(TreeView1);
    chosenId_.reset();
    {
        // Clearing Edit2 would otherwise raise textChanged and run Edit2Change before the list is
        // set up anew.
        const QSignalBlocker b1(Edit1), b2(Edit2), b3(CheckBox1);
        Edit1->clear();
        Edit2->clear();
        CheckBox1->setChecked(false);
    }
    spxx().close();
    // A long list shows its first screens at once and reads the rest while the window is open; the
    // opening filter applies to rows as they arrive.
    spxx().setIncremental(ui::DataGrid::kFittedRows);
    // The same filter showAllOrInUse() sets for the unticked box, so box and list agree at the
    // start.
    spxx().setFilter(db::equals(kDisabled, kNo));
    spxx().open();
    ApplyGridLayout();
    ui::showModal(this);
}

void TspxxszForm::ApplyGridLayout() {
    DBGrid1->clearColumnLayout();
    // One entry per column by position, where 0 hides the column: 0, 17, 20 and 21 are hidden, and
    // column 2 is 120 wide. A column added or moved in the dataset shifts those after it, so this
    // list must follow.
    const int widths[] = {0, 80, 120, 50, 50, 60, 60, 60, 60, 80, 60, 60, 60, 60, 60, 60, 60, 0, 150, 200, 0, 0};
    for (int position = 0; position < int(std::size(widths)); ++position) {
        if (widths[position] == 0)
            DBGrid1->setColumnHidden(position);
        else
            DBGrid1->setColumnWidth(position, widths[position]);
    }
}

void TspxxszForm::done(int result) {
    // However the window closes, the list goes back to closed, unfiltered and read at open; closed
    // first, so what is still unread is dropped rather than read for nothing.
    spxx().close();
    spxx().clearFilter();
    spxx().setIncremental(0);
    QDialog::done(result);
}

QTreeWidgetItem* TspxxszForm::ChosenNode() const {
    // Looks the node up by id each time, so no pointer to a deleted or refilled node is kept. The
    // result is nullptr when nothing is chosen, and callers must check it.
    return chosenId_ ? TreeView1->findNode(*chosenId_) : nullptr;
}

// The root is chosen as id 0, so 0 is a real choice; only an empty chosenId_ means none.
void TspxxszForm::choose(QTreeWidgetItem* node) { chosenId_ = ui::CategoryTree::nodeId(node); }

void TspxxszForm::filterByCategory(int id) { spxx().setFilter(db::equals(QStringLiteral("类别编号"), id)); }

// Replaces whatever a category click or a search had set, rather than narrowing it.
void TspxxszForm::showAllOrInUse() {
    if (CheckBox1->isChecked())
        spxx().clearFilter();
    else
        spxx().setFilter(db::equals(kDisabled, kNo));
}

// ---------------------------------------------------------------- categories

void TspxxszForm::BitBtn1Click() {
    QTreeWidgetItem* node = ChosenNode();
    if (!node) return;
    auto& dialog = forms::get<TeditlbForm>();
    dialog.Edit1->clear();
    dialog.CategoryNodeIndex = TreeView1->nodeIndex(node);
    // 1 here and 0 in BitBtn2Click. The dialog is shared and keeps its last value, so both callers
    // must set it each time.
    dialog.IsNew = 1;
    ui::showModal(&dialog);
}

void TspxxszForm::BitBtn2Click() {
    QTreeWidgetItem* node = ChosenNode();
    if (!node || !node->parent()) return;   // none, or the root, which keeps its name
    auto& dialog = forms::get<TeditlbForm>();
    dialog.Edit1->setText(node->text(0));
    dialog.CategoryNodeIndex = TreeView1->nodeIndex(node);
    dialog.IsNew = 0;
    ui::showModal(&dialog);
}

void TspxxszForm::BitBtn3Click() {
    QTreeWidgetItem* node = ChosenNode();
    // The root has no parent and stands for no row of [商品类型], so there is nothing to delete for
    // it.
    if (!node || !node->parent()) return;
    if (!ui::confirm(QStringLiteral("是否要删除该商品类型？"))) return;
    if (node->childCount() > 0) {
        ui::error(QStringLiteral("该类型下有子类型，不能删除！"));
        return;
    }
    const int id = ui::CategoryTree::nodeId(node);
    try {
        db::Connection& c = korvexsDMForm().mainADOC;
        // The test for products and the delete share one transaction; the early return leaves
        // before anything is written.
        db::Transaction t(c);
        const QVariant used = c.scalar(QStringLiteral("select [商品名称] from [商品信息] where [类别编号]=:fjd"),
                                       {{QStringLiteral("fjd"), id}});
        // The product name itself does not matter; a valid value just means that a row with this
        // category was found.
        if (used.isValid()) {
            ui::error(QStringLiteral("该类型下有商品信息，不能删除！"));
            return;
        }
        c.exec(QStringLiteral("delete from [商品类型] where [编号]=:bh"), {{QStringLiteral("bh"), id}});
        t.commit();
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    }
    // Deleted only after the commit, so a failed delete leaves the node in the tree. The item's
    // destructor takes it out of the tree, and the reset drops an id that could no longer be
    // found.
    delete node;
    chosenId_.reset();
}

void TspxxszForm::Edit1Enter() {
    const QString text = Edit1->text().trimmed();
    if (text.isEmpty()) return;
    // The first match in tree order wins and ends the search; case is ignored and the text may
    // stand anywhere in the name.
    for (QTreeWidgetItem* node : TreeView1->nodesInTreeOrder()) {
        if (!node->text(0).contains(text, Qt::CaseInsensitive)) continue;
        TreeView1->setFocus();
        TreeView1->setCurrentItem(node);
        TreeView1->scrollToItem(node);
        choose(node);
        filterByCategory(ui::CategoryTree::nodeId(node));
        return;
    }
}

void TspxxszForm::TreeView1MouseDown(QTreeWidgetItem* node) {
    if (!node) return;
    choose(node);
    // Three cases: the root lists everything, disabled products included; a node without children
    // lists its own products; a node with children is chosen for the category buttons but leaves
    // the list as it was.
    if (!node->parent())
        spxx().clearFilter();
    else if (node->childCount() == 0)
        filterByCategory(ui::CategoryTree::nodeId(node));
}

// ---------------------------------------------------------------- products

void TspxxszForm::SpeedButton1Click() { OpenForNewProduct(kProductListCaller); }

void TspxxszForm::SpeedButton2Click() {
    if (!spxx().isOpen() || spxx().isEmpty()) return;
    OpenForExistingProduct(spxx(), kProductListCaller);
}

void TspxxszForm::SpeedButton3Click() {
    if (!spxx().isOpen() || spxx().isEmpty()) return;
    if (!ui::confirm(QStringLiteral("是否要删除该商品信息？"))) return;
    // Taken before anything is deleted, since remove() takes away the row it is read from.
    const QString code = spxx().fieldText(QStringLiteral("商品编号"));
    db::Connection& c = korvexsDMForm().mainADOC;
    try {
        // The reference test, the dependents and the product row share one transaction: a failure
        // in any step skips the commit, so stock rows and sale prices are not lost while the
        // product remains.
        db::Transaction t(c);
        if (!FindProductReference(code).isEmpty()) {
            ui::warn(QStringLiteral("该商品已经发生业务，不能删除！"));
            return;
        }
        DeleteProductDependents(code);
        spxx().remove();
        t.commit();
    } catch (const db::Error& e) {
        ui::error(e.text());
        spxx().refresh();   // the rollback may have put back a row the list had already dropped
    }
}

void TspxxszForm::SpeedButton6Click() {
    if (!spxx().isOpen() || spxx().isEmpty()) return;
    // Both are read before the post, which can already drop the row from the filtered list.
    const int row = spxx().currentRow();
    const int before = spxx().recordCount();
    try {
        spxx().edit();
        // Toggles the mark: 是 turns into 否, and anything else, an empty field included, turns into
        // 是.
        spxx().setField(kDisabled, spxx().fieldText(kDisabled) == kYes ? kNo : kYes);
        spxx().post();
    } catch (const db::Error& e) {
        spxx().cancel();
        ui::error(e.text());
        return;
    }
    // Under "[禁用]='否'" a product just disabled leaves the list at once; the grid is rebuilt around
    // the same position.
    if (spxx().recordCount() != before) {
        spxx().setFilter(spxx().filter());
        // Rows count from 0. With the last of 10 rows disabled, row is 9 and 9 rows remain, so
        // min(9, 8) selects row 8; from row 3 the selection stays at 3, where the next product now
        // stands.
        if (!spxx().isEmpty()) spxx().setCurrentRow(std::min(row, spxx().recordCount() - 1));
    }
}

void TspxxszForm::SpeedButton7Click() {
    auto& report = forms::get<TspxxszreportForm>();
    report.QuickRep1.label(QStringLiteral("QRLabel2"))
        .setText(QStringLiteral("打印时间：") + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) +
                 QStringLiteral("    "));
    report.QuickRep1.label(QStringLiteral("QRLabel3"))
        .setText(QStringLiteral("记录数：") + QString::number(spxx().isOpen() ? spxx().recordCount() : 0));
    report.Preview(spxx());
}

void TspxxszForm::SpeedButton8Click() { OpenDrspxx(); }

// QDialog's close() goes through reject() to done(), so this button also resets the dataset.
void TspxxszForm::SpeedButton5Click() { close(); }

void TspxxszForm::Edit2Change() {
    if (!spxx().isOpen()) return;
    // Spaces around the text are ignored; what is left may occur in the code or in the name, and
    // either is enough.
    const QString t = Edit2->text().trimmed();
    if (t.isEmpty())
        spxx().clearFilter();
    else
        spxx().setFilter(db::contains(QStringLiteral("商品编号"), t) || db::contains(QStringLiteral("商品名称"), t));
}

void TspxxszForm::CheckBox1Click() {
    if (!spxx().isOpen()) return;
    showAllOrInUse();
}
