/*
 * Lets the operator collect products into a pick list and hands the whole list over to the order
 * being entered or to a pending one. Open resets filters, lists and pick table and runs the
 * dialog; clicks and searches go through Choose, which sets ChosenProductCode and the bill shown
 * below, and the line dialog adds or edits the picks. HandOver writes them to the target that
 * ProductionPickMode names, and CloseLists runs on the way out. The lists belong to the shared
 * data module, so their filters and open state would outlast the dialog.
 */
#include "production/scjgzjsp.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/dialogtexts.h"
#include "data/korvexsDM.h"
#include "data/money.h"
#include "data/workingtables.h"
#include "db/error.h"
#include "master/producttables.h"
#include "production/bom.h"
#include "production/scd.h"
#include "production/scjgxgsp.h"
#include "purchasing/additems.h"
#include "ui/categorytree.h"
#include "ui/datagrid.h"
#include "ui/exitguard.h"
#include "ui/forms.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/typingfocus.h"
#include "ui/windowparts.h"

namespace {

void setWidths(ui::DataGrid* grid, std::initializer_list<std::pair<const char*, int>> widths) {
    for (const auto& [column, width] : widths) grid->setColumnWidth(QString::fromUtf8(column), width);
}

// The bill lines' placeholder code when no product is chosen: matches nothing.
const QString kNoProduct = QStringLiteral("XXXYYYZZZ");

}  // namespace

TscjgzjspForm::TscjgzjspForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("scjgzjspForm"));
    setWindowTitle(QStringLiteral("添加加工产品"));
    resize(960, 580);

    auto* leftPane = new QGroupBox(QStringLiteral("查询配料单列表"));
    auto* hint = new QLabel(QStringLiteral("请输入商品编号或名称查询商品，查询到商品后添加到右边所选商品"), leftPane);
    auto* searchCaption = new QLabel(QStringLiteral("输入配料单编号或名称查询："), leftPane);
    Edit1 = ui::namedLineEdit(QStringLiteral("Edit1"), leftPane);
    BitBtn1 = ui::namedButton(QStringLiteral("加入所选配料单"), QStringLiteral("BitBtn1"), leftPane, ui::kNoAutoDefault);
    PageControl1 = new QTabWidget(leftPane);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    DBGrid1 = ui::documentGrid(PageControl1, "DBGrid1");
    setWidths(DBGrid1, {{"商品编号", 60}, {"商品名称", 100}, {"单位", 40}, {"规格", 60}, {"颜色", 50}, {"库存量", 50}});
    PageControl1->addTab(DBGrid1, QStringLiteral("现有配料单"));
    auto* treeTab = new QSplitter(PageControl1);
    TreeView1 = new ui::CategoryTree(treeTab);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    DBGrid2 = ui::documentGrid(treeTab, "DBGrid2");
    setWidths(DBGrid2, {{"商品编号", 60}, {"商品名称", 90}, {"规格", 50}, {"颜色", 40}, {"库存量", 50}});
    DBGrid2->setColumnHidden(QStringLiteral("类别编号"));
    treeTab->addWidget(TreeView1);
    treeTab->addWidget(DBGrid2);
    treeTab->setStretchFactor(1, 1);
    PageControl1->addTab(treeTab, QStringLiteral("商品列表"));
    GroupBox3 = ui::named(new QGroupBox(QStringLiteral("配料明细"), leftPane), "GroupBox3");
    DBGrid3 = ui::documentGrid(GroupBox3, "DBGrid3");
    DBGrid3->setColumnHidden(QStringLiteral("产品编号"));
    (new QVBoxLayout(GroupBox3))->addWidget(DBGrid3);

    auto* rightPane = new QGroupBox(QStringLiteral("生产加工清单"));
    DBGrid4 = ui::documentGrid(rightPane, "DBGrid4");
    for (const char* hidden : {"序号", "产品编号", "规格", "颜色"}) DBGrid4->setColumnHidden(QString::fromUtf8(hidden));
    setWidths(DBGrid4, {{"产品名称", 100}, {"单位", 40}, {"生产数量", 60}, {"生产成本", 60}, {"产品总成本", 70}});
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
    left->addWidget(PageControl1, 3);
    left->addWidget(GroupBox3, 2);
    auto* right = new QVBoxLayout(rightPane);
    right->addWidget(DBGrid4, 1);
    right->addLayout(ui::buttonRow({BitBtn2, BitBtn3}));
    right->addLayout(ui::buttonRow({BitBtn4, BitBtn5}));
    auto* divider = new QSplitter(this);
    divider->addWidget(leftPane);
    divider->addWidget(rightPane);
    divider->setSizes({560, 400});
    (new QVBoxLayout(this))->addWidget(divider);

    auto& dm = korvexsDMForm();
    ui::on(Edit1, &QLineEdit::textChanged, this, &TscjgzjspForm::Edit1Change);
    ui::on(Edit1, &QLineEdit::returnPressed, this, &TscjgzjspForm::BitBtn1Click);   // the first product found
    ui::on(BitBtn1, &QPushButton::clicked, this, &TscjgzjspForm::BitBtn1Click);
    // The two lists sit on separate tabs, each with its own current row; the grid clicked decides
    // which of them supplies the chosen product.
    ui::on(DBGrid1, &ui::DataGrid::cellClicked, this, [this, &dm] { Choose(dm.ADODS_plqd); });
    ui::on(DBGrid2, &ui::DataGrid::cellClicked, this, [this, &dm] { Choose(dm.ADODS_pllb); });
    // Chooses from the clicked list before adding, because BitBtn1Click knows ChosenProductCode
    // and not the grid.
    ui::on(DBGrid1, &ui::DataGrid::cellDoubleClicked, this, [this, &dm] {
        Choose(dm.ADODS_plqd);
        BitBtn1Click();
    });
    ui::on(DBGrid2, &ui::DataGrid::cellDoubleClicked, this, [this, &dm] {
        Choose(dm.ADODS_pllb);
        BitBtn1Click();
    });
    ui::on(DBGrid4, &ui::DataGrid::cellDoubleClicked, this, [this] { BitBtn2Click(); });
    ui::on(BitBtn2, &QPushButton::clicked, this, &TscjgzjspForm::BitBtn2Click);
    ui::on(BitBtn3, &QPushButton::clicked, this, &TscjgzjspForm::BitBtn3Click);
    ui::on(BitBtn4, &QPushButton::clicked, this, &TscjgzjspForm::BitBtn4Click);
    ui::on(BitBtn5, &QPushButton::clicked, this, &TscjgzjspForm::BitBtn5Click);
    // Item views receive mouse events on their viewport, so a filter on the tree itself would not
    // see the press.
    TreeView1->viewport()->installEventFilter(this);
    ui::ExitGuard::install(this, [this] { BitBtn5Click(); });
}

// Looks at the press and lets it pass: the base class's result is returned, so the tree still
// handles the click. The position is already in viewport coordinates, as itemAt expects.
bool TscjgzjspForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TreeView1->viewport() && event->type() == QEvent::MouseButtonPress)
        TreeView1MouseDown(static_cast<QMouseEvent*>(event)->position().toPoint());
    return QDialog::eventFilter(watched, event);
}

void TscjgzjspForm::Open(int mode) {
    auto& dm = korvexsDMForm();
    {
        ui::BusyCursor busy;
        FillCategoryTree(TreeView1);
        // Filters are dropped so that no earlier search narrows the lists, and reopening reads the
        // current rows.
        for (db::Dataset* list : {&dm.ADODS_plqd, &dm.ADODS_pllb}) {
            list->clearFilter();
            list->close();
            list->open();
        }
        DBGrid1->setDataset(&dm.ADODS_plqd);
        DBGrid2->setDataset(&dm.ADODS_pllb);
        // The pick table keeps its rows between uses. It is emptied while its dataset is closed,
        // so each opening starts without earlier picks.
        dm.ADODS_tmpxzscd.close();
        EmptyWorkingTable(dm.mainADOC, WorkingTable::ProductionBasket);
        dm.ADODS_tmpxzscd.open();
        DBGrid4->setDataset(&dm.ADODS_tmpxzscd);
        Choose(dm.ADODS_plqd);
        {
            const QSignalBlocker quiet(Edit1);   // the lists were opened unfiltered already
            Edit1->clear();
        }
        // Decides where HandOver writes. For kPickIntoPendingOrder that also takes PendingOrder,
        // which is not set here and has to come from the caller.
        ProductionPickMode = mode;
        PageControl1->setCurrentIndex(0);
        ui::openOn(Edit1);
    }
    ui::showModal(this);
}

// Makes the list's current row the chosen product and loads its bill of materials. With a closed
// or empty list the code becomes empty, which AddProductionPickLine answers with a message, and
// the bill is opened on kNoProduct so that the grid does not keep the former product's materials.
void TscjgzjspForm::Choose(const db::Dataset& list) {
    auto& bill = korvexsDMForm().ADOQ_cppl;
    const bool any = list.isOpen() && !list.isEmpty();
    ChosenProductCode = any ? list.fieldText(QStringLiteral("商品编号")) : QString();
    GroupBox3->setTitle(any ? QStringLiteral("（%1）配料明细").arg(list.fieldText(QStringLiteral("商品名称")))
                            : QStringLiteral("配料明细"));
    bill.close();
    bill.param(QStringLiteral("cpbh"), any ? ChosenProductCode : kNoProduct).open();
    DBGrid3->setDataset(&bill);
}

void TscjgzjspForm::Edit1Change() {
    auto& dm = korvexsDMForm();
    FilterProductList(dm.ADODS_plqd, Edit1->text());
    FilterProductList(dm.ADODS_pllb, Edit1->text());
    // The former choice may have been filtered away, so the first list's current row is chosen
    // anew; adding then takes the product whose bill is shown.
    Choose(dm.ADODS_plqd);
}

void TscjgzjspForm::TreeView1MouseDown(const QPoint& viewportPos) {
    // A press beside the nodes leaves the filter and the choice as they are.
    if (!TreeView1->itemAt(viewportPos)) return;
    auto& list = korvexsDMForm().ADODS_pllb;
    FilterByCategoryNode(list, *TreeView1, viewportPos);
    Choose(list);
}

void TscjgzjspForm::BitBtn1Click() { AddProductionPickLine(ChosenProductCode); }

void TscjgzjspForm::BitBtn2Click() {
    auto& pick = korvexsDMForm().ADODS_tmpxzscd;
    if (!pick.isOpen() || pick.isEmpty()) return;
    ChosenProductCode = pick.fieldText(QStringLiteral("产品编号"));
    // The bill is read as it is now, not as it was when the line was picked. The new quantity
    // lands on the pick list's current row, so nothing may move that row before the dialog closes.
    OpenProductionLine(ChosenProductCode, ReadBillOfMaterials(ChosenProductCode),
                       pick.field(QStringLiteral("生产数量")).toDouble(), kProductionPickLine);
}

void TscjgzjspForm::BitBtn3Click() {
    auto& pick = korvexsDMForm().ADODS_tmpxzscd;
    try {
        DeleteWorkingLine(pick);
    } catch (const db::Error& e) {
        // Read again before the message, so the list shows what the table holds after the failed
        // delete.
        pick.refresh();
        ui::error(e.text());
    }
}

void TscjgzjspForm::BitBtn4Click() {
    // The hand-over comes before the closing: if the write fails, the dialog stays open with the
    // lists still usable.
    if (!HandOver()) return;
    CloseLists();
    accept();
}

// Asks first when there are picks. Saving goes through BitBtn4Click, so a failed hand-over keeps
// the dialog open, and an answer other than save or discard returns to the list. Leaving without
// picks and discarding them also end in accept(), so an accepted dialog does not prove that lines
// were handed over.
void TscjgzjspForm::BitBtn5Click() {
    auto& pick = korvexsDMForm().ADODS_tmpxzscd;
    if (!pick.isOpen() || pick.isEmpty()) {
        CloseLists();
        accept();
        return;
    }
    switch (dialogs::askUnsavedLines(dialogs::kUnsavedProducedItems)) {
    case dialogs::kSave: BitBtn4Click(); break;
    case dialogs::kDiscard:
        CloseLists();
        accept();
        break;
    default: break;
    }
}

// Neither asks nor hands over; it closes the shared lists so that a rejected dialog leaves them as
// an accepted one does.
void TscjgzjspForm::reject() {
    CloseLists();
    QDialog::reject();
}

bool TscjgzjspForm::HandOver() {
    auto& dm = korvexsDMForm();
    try {
        if (ProductionPickMode == kPickIntoWorkingLines) {
            CopyBasketIntoLines(dm.mainADOC, WorkingTable::ProductionBasket, WorkingTable::ProductionLines);
            // The copy went through the connection, so the working list is reopened to show the
            // new lines.
            dm.ADODS_tmpscd.close();
            dm.ADODS_tmpscd.open();
        } else if (ProductionPickMode == kPickIntoPendingOrder) {
            StorePickListInPendingOrder(dm.mainADOC, PendingOrder);
            // An optional callback, run after the store has committed, so it can already read the
            // new lines.
            if (PendingHandedOver) PendingHandedOver();
        }
    } catch (const db::Error& e) {
        ui::error(e.text());
        return false;
    }
    return true;
}

// Leaves the product lists unfiltered and closed for their next user. The picks stay in their
// table until the next Open empties it.
void TscjgzjspForm::CloseLists() {
    auto& dm = korvexsDMForm();
    for (db::Dataset* list : {&dm.ADODS_plqd, &dm.ADODS_pllb}) {
        list->clearFilter();
        list->close();
    }
    dm.ADODS_tmpxzscd.close();
    dm.ADOQ_cppl.close();
}

void StorePickListInPendingOrder(db::Connection& c, const QString& order) {
    // One transaction for all picks: if the order is no longer pending or a line fails, the commit
    // is not reached and the order gains none of them.
    db::Transaction t(c);
    RequirePendingOrder(c, order);
    // Read from the table over the transaction's own connection rather than from the grid's
    // dataset, so the result does not depend on that dataset being open.
    for (const QVariantMap& r : ReadWorkingRows(c, WorkingTable::ProductionBasket)) {
        auto text = [&r](const char* name) { return r.value(QString::fromUtf8(name)).toString(); };
        auto number = [&r](const char* name) { return r.value(QString::fromUtf8(name)).toDouble(); };
        StoreProductionLine(c, order,
                            {0, text("产品编号"), text("产品名称"), text("单位"), text("规格"), text("颜色"),
                             number("生产数量"), number("生产成本"), number("产品总成本")},
                            {});
    }
    // Once after the loop is enough, because the totals are summed from the stored lines and not
    // added up pick by pick.
    RecomputeOrderTotals(c, order);
    t.commit();
}
