/*
 * Drives the stock window through its own widgets over a seeded database and compares rows, fields
 * and printed texts with fixed expectations. The first test opens the window from the main form's
 * buttons; the others go through withWindow, whose callback works while the window is open. Rows
 * come from the datasets of dm(), which can still be examined once the window has closed.
 * Warehouse, category and hide-zero changes refilter the stock list at once, whereas typed name
 * and model text is followed by 查询 before the rows are read. On the product tab, typing in Edit5
 * narrows the list without a button.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "app/commands.h"
#include "app/mainform.h"
#include "report/page.h"
#include "stockquery/kcbdreport.h"
#include "stockqueryfixture.h"
#include "ui/categorytree.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/forms.h"

namespace {

using Codes = QStringList;

// The scan stops at the first match in tree order, so of two nodes with the same name the later
// one cannot be reached. No match gives nullptr, which the callers must check before using the
// node.
QTreeWidgetItem* nodeNamed(const ui::CategoryTree* tree, const QString& name) {
    for (QTreeWidgetItem* n : tree->nodesInTreeOrder())
        if (ui::CategoryTree::nodeName(n) == name) return n;
    return nullptr;
}

// A click on a node of a shown tree, through the window's mouse-down handler.
void clickNode(TdqkccxForm& w, const QString& name) {
    // The handler works from a position, and a node under a collapsed parent has no visible
    // rectangle to take a centre from, so the tree is expanded first. A failed ASSERT_TRUE below
    // leaves this helper only; the calling test carries on.
    w.TreeView1->expandAll();
    QTreeWidgetItem* n = nodeNamed(w.TreeView1, name);
    ASSERT_TRUE(n) << name.toStdString();
    w.TreeView1MouseDown(w.TreeView1->visualItemRect(n).center());
}

// Picks a node in the category picker and presses 确定.
void pickCategory(TdqkccxForm& w, const QString& name) {
    // Goes through the picker's own steps instead of setting CategoryId, so the rules of the
    // confirm button apply. For a parent node the call therefore returns with Panel7 still open
    // and the earlier category in force.
    w.Edit1Click();
    QTreeWidgetItem* n = nodeNamed(w.TreeView2, name);
    ASSERT_TRUE(n) << name.toStdString();
    w.TreeView2->setCurrentItem(n);
    w.BitBtn1->click();
}

void chooseWarehouse(TdqkccxForm& w, const QString& name) { w.ComboBox1->setCurrentText(name); }

// ---- opening

struct OpenerCase {
    // Doubles as the name of the right given through grant() and as the label of the round in a
    // failure report.
    const char* command;
    const char* button;
    const char* refusal;
    const char* caption;
};

TEST_F(StockQueryTest, EachOpenerChecksItsOwnRightAndOpensTheStockTabReset) {
    const OpenerCase cases[] = {
        {"进货库存查询", "BitBtn5", "对不起，您无权进行当前库存查询！", "当前库存查询"},
        {"销售库存查询", "BitBtn11", "对不起，您无权进行当前库存查询！", "当前库存查询"},
        {"库存变动", "BitBtn21", "对不起，您无权进行库存变动操作！", "库存商品变动查询"},
        {"库存变动表", "BitBtn27", "对不起，您无权进行库存变动表操作！", "库存商品变动查询"},
    };
    for (const OpenerCase& c : cases) {
        SCOPED_TRACE(c.command);
        auto* button = mainForm().findChild<QPushButton*>(c.button);
        ASSERT_TRUE(button);
        // 李四 holds every right of this window but the button's own
        conn().exec("delete from [工作人员操作权限] where [操作人员]='李四'");
        // The delete has wiped what the previous round granted, and the three other rights are
        // given back here. In the round of 库存变动, for instance, both stock query rights and 库存变动表
        // are held, so a refusal shows that none of them stands in for the missing one.
        for (const OpenerCase& other : cases)
            if (QString(other.command) != c.command) grant("李四", other.command);
        app::setCurrentOperator("李四");
        // Windows opened in an earlier round would otherwise still be on record and spoil the
        // check that a refused press opens nothing.
        ui.clearRecord();
        ui.expectMessage(c.refusal).icon(ui::Icon::Error);
        button->click();
        ui.verify();
        EXPECT_TRUE(ui.modals().empty());

        grant("李四", c.command);
        // A leftover statistics row is planted before the permitted press; the count of 0 inside
        // the window shows that opening clears the table. It is planted again in each round
        // because the previous opening has removed it.
        conn().exec("insert into [商品变动统计] ([商品编号],[商品名称]) values('P1','螺丝')");
        // The expectations live in a callback, so a window that failed to open would skip them
        // silently. The flag turns that into a failure.
        bool shown = false;
        ui.onModal<TdqkccxForm>([&](TdqkccxForm& w) {
            shown = true;
            EXPECT_EQ(w.windowTitle(), c.caption);
            EXPECT_EQ(w.PageControl1->currentIndex(), 0);
            EXPECT_EQ(w.ComboBox1->currentText(), "所有仓库");
            EXPECT_EQ(w.Edit1->text(), "所有类别");
            EXPECT_EQ(w.CategoryId, -1);
            EXPECT_TRUE(w.Edit2->text().isEmpty());
            EXPECT_TRUE(w.Edit6->text().isEmpty());
            EXPECT_FALSE(w.CheckBox1->isChecked());
            EXPECT_FALSE(w.Panel7->isVisible());
            // The 01 in the format is literal text, which gives the first day of the current
            // month: on 2024-03-15 the period runs from 2024-03-01 to 2024-03-15.
            EXPECT_EQ(w.DateEdit1->dateText(), QDate::currentDate().toString("yyyy-MM-01"));
            EXPECT_EQ(w.DateEdit2->dateText(), QDate::currentDate().toString("yyyy-MM-dd"));
            EXPECT_EQ(codes(w.shownStockList()), (Codes{"P1", "P2", "P3", "P4"}));
            EXPECT_TRUE(w.DBGrid1->isColumnHidden("类别编号"));
            EXPECT_EQ(productrows::count(conn(), "商品变动统计", "P1"), 0);
            // leave it dirty: the next opening must reset it
            w.Edit2->setText("螺");
            w.Edit6->setText("M5");
            w.CheckBox1->setChecked(true);
            pickCategory(w, "化工");
            chooseWarehouse(w, "二号库");
            w.PageControl1->setCurrentIndex(2);
            // Closes the window while the third tab is in front and the filters are set, so the
            // next round's checks for tab 0 and empty fields have something to undo.
            w.SpeedButton9->click();
        });
        button->click();
        EXPECT_TRUE(shown);
        ui.verify();
    }
}

// ---- the two lists

TEST_F(StockQueryTest, TheAllWarehouseListHoldsEveryProductWithItsValuesPerRow) {
    withWindow([&](TdqkccxForm& w) {
        db::Dataset& list = w.shownStockList();
        // Which dataset backs the list depends on the warehouse: this one for 所有仓库, ADOQ_kcbdtjX
        // for a single warehouse. Comparing addresses proves the switch, which equal rows alone
        // would not.
        EXPECT_EQ(&list, &dm().ADODS_kcbdtj);
        EXPECT_EQ(list.fieldNames(), (QStringList{"商品编号", "商品名称", "库存量", "销售总数", "上次进价", "成本均价",
                                                  "预设售价", "售价总值", "库存总值", "单位", "规格型号", "生产厂商",
                                                  "备注", "类别编号"}));
        EXPECT_EQ(codes(list), (Codes{"P1", "P2", "P3", "P4"}));   // the disabled P3 too
        EXPECT_DOUBLE_EQ(valueOf(list, "P1", "库存量").toDouble(), -3);
        // The values follow the sign of the stock: -3 pieces at 4 make -12, and at an average cost
        // of 2.5 they make -7.5. P3 comes to 10 from 5 pieces at cost 2.
        EXPECT_DOUBLE_EQ(valueOf(list, "P1", "售价总值").toDouble(), -12);
        EXPECT_DOUBLE_EQ(valueOf(list, "P1", "库存总值").toDouble(), -7.5);
        EXPECT_DOUBLE_EQ(valueOf(list, "P3", "库存总值").toDouble(), 10);

        w.CheckBox1->click();   // hides the zero, keeps the negative
        EXPECT_EQ(codes(list), (Codes{"P1", "P3", "P4"}));
        w.CheckBox1->click();
        EXPECT_EQ(codes(list), (Codes{"P1", "P2", "P3", "P4"}));
    });
}

TEST_F(StockQueryTest, TheOneWarehouseListHoldsOnlyThatWarehousesRowsWithTheirQuantities) {
    withWindow([&](TdqkccxForm& w) {
        chooseWarehouse(w, "二号库");
        // Fetched after the choice of warehouse, because a reference taken earlier would still
        // name the dataset of the all-warehouse list.
        db::Dataset& list = w.shownStockList();
        EXPECT_EQ(&list, &dm().ADOQ_kcbdtjX);
        EXPECT_EQ(w.DBGrid1->dataset(), &list);
        EXPECT_EQ(codes(list), (Codes{"P1", "P3"}));
        EXPECT_DOUBLE_EQ(valueOf(list, "P3", "库存量").toDouble(), 5);
        EXPECT_DOUBLE_EQ(valueOf(list, "P1", "售价总值").toDouble(), -12);
        EXPECT_DOUBLE_EQ(valueOf(list, "P1", "库存总值").toDouble(), -7.5);
        EXPECT_TRUE(w.DBGrid1->isColumnHidden("类别编号"));

        chooseWarehouse(w, "主仓库");   // P1 and P2 hold 0 there
        EXPECT_DOUBLE_EQ(valueOf(w.shownStockList(), "P4", "库存总值").toDouble(), 20);
        w.CheckBox1->click();
        EXPECT_EQ(codes(w.shownStockList()), (Codes{"P4"}));

        chooseWarehouse(w, "空仓库");
        EXPECT_TRUE(w.shownStockList().isEmpty());
        chooseWarehouse(w, "所有仓库");
        // The box has stayed ticked through both warehouse changes, so this click unticks it and
        // the zero row P2 returns.
        w.CheckBox1->click();
        EXPECT_EQ(codes(w.shownStockList()), (Codes{"P1", "P2", "P3", "P4"}));
    });
}

// The stock moved in another window shows at the next 查询, on either list.
TEST_F(StockQueryTest, EveryRefreshReadsTheListAgain) {
    withWindow([&](TdqkccxForm& w) {
        conn().exec("update [商品信息] set [库存数量]=9 where [商品编号]='P2'");
        w.BitBtn2->click();
        EXPECT_DOUBLE_EQ(valueOf(w.shownStockList(), "P2", "库存量").toDouble(), 9);
        chooseWarehouse(w, "主仓库");
        // A single warehouse takes its quantity from 商品库存, not from 商品信息, so the 9 written above
        // has no effect here. Both conditions are needed to change the row of this product in this
        // warehouse alone.
        conn().exec("update [商品库存] set [数量]=4 where [商品编号]='P2' and [收货仓库]='主仓库'");
        w.BitBtn2->click();
        EXPECT_DOUBLE_EQ(valueOf(w.shownStockList(), "P2", "库存量").toDouble(), 4);
    });
}

// ---- the filter

struct FilterCase {
    const char* warehouse;
    const char* category;   // picked in the picker; nullptr leaves 所有类别
    // Name and model are written into their fields in each case; an empty string sets no
    // condition.
    const char* name;
    const char* model;
    bool hideZero;
    Codes expected;
};

TEST_F(StockQueryTest, CategoryNameModelAndHideZeroNarrowEitherListTogether) {
    const FilterCase cases[] = {
        {"所有仓库", "螺丝类", "", "", false, {"P1", "P2"}},
        {"所有仓库", "螺丝类", "螺丝", "", false, {"P1"}},
        {"所有仓库", nullptr, "", "m5", false, {"P1", "P3"}},   // any case, anywhere
        {"所有仓库", "螺丝类", "螺", "M6", false, {"P2"}},
        {"所有仓库", "螺丝类", "螺", "M", true, {"P1"}},
        {"所有仓库", nullptr, " 垫 ", "", false, {"P3"}},       // trimmed
        {"二号库", "螺丝类", "螺", "", false, {"P1"}},
        {"二号库", nullptr, "", "M5", true, {"P1", "P3"}},
        {"主仓库", "螺丝类", "", "", true, {}},
        // typed wildcards and quotes are just characters
        {"所有仓库", nullptr, "%", "", false, {"P4"}},
        {"所有仓库", nullptr, "*", "", false, {"P4"}},
        {"所有仓库", nullptr, "", "'", false, {"P4"}},
        {"所有仓库", nullptr, "螺*", "", false, {}},
    };
    // The conditions add up. 螺丝类 with 螺 and M6 leaves P2; with M and hide-zero, P2 drops out for
    // its stock of 0 and P1 remains. In 主仓库 both screws hold 0, so hide-zero leaves nothing. 螺*
    // finds no row although 螺 alone does, because the star is matched as a character.
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(std::string(c.warehouse) + "/" + (c.category ? c.category : "-") + "/" + c.name + "/" + c.model);
        // A new window per case starts from the reset fields, so nothing typed for one case
        // narrows the next.
        withWindow([&](TdqkccxForm& w) {
            chooseWarehouse(w, c.warehouse);
            if (c.category) pickCategory(w, c.category);
            w.Edit2->setText(c.name);
            w.Edit6->setText(c.model);
            w.CheckBox1->setChecked(c.hideZero);
            w.BitBtn2->click();
            EXPECT_EQ(codes(w.shownStockList()), c.expected);
        });
    }
}

TEST_F(StockQueryTest, AllResetsWarehouseCategoryAndNameButKeepsModelAndHideZero) {
    withWindow([&](TdqkccxForm& w) {
        chooseWarehouse(w, "二号库");
        pickCategory(w, "螺丝类");
        w.Edit2->setText("螺丝");
        w.Edit6->setText("M5");
        w.CheckBox1->setChecked(true);
        w.BitBtn2->click();
        EXPECT_EQ(codes(w.shownStockList()), (Codes{"P1"}));

        // Of the four products P2 stays out by model and by zero stock, and P4 by model. P3 comes
        // back because the warehouse, category and name conditions are gone.
        w.SpeedButton2->click();
        EXPECT_EQ(w.ComboBox1->currentText(), "所有仓库");
        EXPECT_EQ(w.Edit1->text(), "所有类别");
        EXPECT_EQ(w.CategoryId, -1);
        EXPECT_TRUE(w.Edit2->text().isEmpty());
        EXPECT_EQ(w.Edit6->text(), "M5");
        EXPECT_TRUE(w.CheckBox1->isChecked());
        EXPECT_EQ(&w.shownStockList(), &dm().ADODS_kcbdtj);
        EXPECT_EQ(codes(w.shownStockList()), (Codes{"P1", "P3"}));   // still by model and non-zero
    });
}

TEST_F(StockQueryTest, ThePickerTakesLeavesAndTheRootAndRefusesAParent) {
    withWindow([&](TdqkccxForm& w) {
        pickCategory(w, "化工");
        EXPECT_EQ(w.CategoryId, chemicals);
        EXPECT_EQ(w.Edit1->text(), "化工");
        EXPECT_FALSE(w.Panel7->isVisible());
        EXPECT_EQ(codes(w.shownStockList()), (Codes{"P4"}));

        pickCategory(w, "五金");   // has a sub-category: stays open, nothing changes
        EXPECT_TRUE(w.Panel7->isVisible());
        EXPECT_EQ(w.CategoryId, chemicals);
        EXPECT_EQ(w.Edit1->text(), "化工");
        EXPECT_EQ(codes(w.shownStockList()), (Codes{"P4"}));
        w.BitBtn5->click();
        EXPECT_FALSE(w.Panel7->isVisible());

        w.Edit1Click();
        // Current item and selection are separate states in a Qt tree, so both are cleared to
        // leave the confirm button without a choice.
        w.TreeView2->setCurrentItem(nullptr);
        w.TreeView2->clearSelection();
        w.BitBtn1->click();   // nothing chosen: nothing happens
        EXPECT_TRUE(w.Panel7->isVisible());
        w.PageControl1->setCurrentIndex(2);   // a tab change hides it
        EXPECT_FALSE(w.Panel7->isVisible());
        w.PageControl1->setCurrentIndex(0);

        // The root is accepted although it has children, and it maps to -1, the value that stands
        // for no category condition.
        pickCategory(w, "所有类别");
        EXPECT_EQ(w.CategoryId, -1);
        EXPECT_EQ(w.Edit1->text(), "所有类别");
        EXPECT_EQ(codes(w.shownStockList()), (Codes{"P1", "P2", "P3", "P4"}));
    });
}

// ---- the product tab

TEST_F(StockQueryTest, TheProductTabSearchesAndBrowsesByCategory) {
    withWindow([&](TdqkccxForm& w) {
        w.PageControl1->setCurrentIndex(2);
        db::Dataset& products = dm().ADODS_spxx;
        EXPECT_EQ(w.DBGrid3->dataset(), &products);
        EXPECT_EQ(codes(products), (Codes{"P1", "P2", "P4"}));   // disabled hidden
        EXPECT_TRUE(w.DBGrid3->isColumnHidden("编号"));
        EXPECT_TRUE(w.DBGrid3->isColumnHidden("销售总数"));

        w.CheckBox2->click();
        EXPECT_EQ(codes(products), (Codes{"P1", "P2", "P3", "P4"}));
        w.CheckBox2->click();
        EXPECT_EQ(codes(products), (Codes{"P1", "P2", "P4"}));

        clickNode(w, "五金");   // a parent changes nothing
        EXPECT_EQ(codes(products), (Codes{"P1", "P2", "P4"}));
        clickNode(w, "所有类别");   // every product, the disabled one too
        EXPECT_EQ(codes(products), (Codes{"P1", "P2", "P3", "P4"}));
        clickNode(w, "螺丝类");
        EXPECT_EQ(codes(products), (Codes{"P1", "P2"}));

        // The search replaces the category instead of narrowing it: P4 is found while 螺丝类 is the
        // last node clicked, and clearing the text brings back all four products, not the two of
        // that category. Case is ignored, as p4 shows.
        w.Edit5->setText("p4");
        EXPECT_EQ(codes(products), (Codes{"P4"}));
        w.Edit5->setText("%");
        EXPECT_EQ(codes(products), (Codes{"P4"}));
        w.Edit5->clear();
        EXPECT_EQ(codes(products), (Codes{"P1", "P2", "P3", "P4"}));

        // the category search: the first node holding the text, whatever its level
        w.Edit4->setText("五");
        // Unlike a click on a parent, which leaves the list alone, a search that lands on one
        // lists the products filed directly under it.
        w.Edit4Enter();
        EXPECT_EQ(ui::CategoryTree::nodeName(w.TreeView1->currentItem()), "五金");
        EXPECT_EQ(codes(products), (Codes{"P3"}));   // filed directly under the parent
        w.Edit4->setText("没有");
        // Text without a match leaves both the list and the current node as they were, and so does
        // the blank text further down.
        w.Edit4Enter();
        EXPECT_EQ(codes(products), (Codes{"P3"}));
        w.Edit4->setText("  ");
        w.Edit4Enter();
        EXPECT_EQ(ui::CategoryTree::nodeName(w.TreeView1->currentItem()), "五金");
    });
}

TEST_F(StockQueryTest, ClosingSwitchesTheFiltersOffAndClosesTheLists) {
    withWindow([&](TdqkccxForm& w) {
        w.CheckBox1->click();
        w.SpeedButton9->click();
    });
    EXPECT_FALSE(dm().ADODS_kcbdtj.isOpen());
    EXPECT_TRUE(dm().ADODS_kcbdtj.filter().isEmpty());
    EXPECT_FALSE(dm().ADODS_spxx.isOpen());
    EXPECT_TRUE(dm().ADODS_spxx.filter().isEmpty());
    EXPECT_FALSE(dm().ADODS_spbdtj.isOpen());
}

// ---- the hub's buttons

TEST_F(StockQueryTest, TheHubButtonsHandTheirWindowsTheSelectedRowAndPeriod) {
    QStringList seen;
    std::vector<int> tabs;
    // The hooks are shared beyond this test and the replacements capture local variables, so the
    // registered ones are copied here and put back before those variables go. The ASSERT_TRUE in
    // the callback leaves only the callback, so the restoring line is still reached.
    const StockHubLinks registered = stockHubLinks();
    stockHubLinks().showDetail = [&](const StockListRow& r, const QString& from, const QString& to) {
        seen << QStringList{r.code, r.name, r.unit, r.model, QString::number(r.cost), from, to}.join("|");
    };
    stockHubLinks().openReferenceLists = [&](int tab) { tabs.push_back(tab); };
    withWindow([&](TdqkccxForm& w) {
        w.ComboBox1->setCurrentText("二号库");
        // P3 is the second row, which tells the selected row apart from merely the first one.
        ASSERT_TRUE(w.shownStockList().locate("商品编号", "P3"));
        w.DateEdit1->setDateText("2024-03-01");
        w.SpeedButton3->click();
        w.SpeedButton5->click();
        w.SpeedButton6->click();
        w.ComboBox1->setCurrentText("空仓库");
        w.SpeedButton3->click();   // an empty list hands nothing over
    });
    stockHubLinks() = registered;
    EXPECT_EQ(seen, QStringList{"P3|垫片|个|M5|2|2024-03-01|" + QDate::currentDate().toString("yyyy-MM-dd")});
    EXPECT_EQ(tabs, (std::vector<int>{0, 1}));
}

// The main window's command under its own right; until split and bundle is installed the button does nothing.
TEST_F(StockQueryTest, SplitAndBundleRunsTheCommandUnderItsOwnRight) {
    grant("李四", "销售库存查询");
    app::setCurrentOperator("李四");
    // The refusal is expected only where an opener is registered; without one the press must stay
    // silent. In both cases the stock window is the one modal on record at the end.
    const bool installed = app::hasOpener(cmd::kSplitBundle);
    withWindow([&](TdqkccxForm& w) {
        if (installed) ui.expectMessage("对不起，您无权进行拆分捆绑操作！").icon(ui::Icon::Error);
        w.SpeedButton7->click();
        ui.verify();
        EXPECT_TRUE(w.isVisible());
    });
    EXPECT_EQ(ui.modals().size(), 1u);
}

// ---- the printout

TEST_F(StockQueryTest, ThePrintoutListsTheShownRowsUnderTheirFilterWithCountAndSums) {
    withWindow([&](TdqkccxForm& w) {
        chooseWarehouse(w, "二号库");
        w.Edit6->setText("M5");
        w.BitBtn2->click();
        w.SpeedButton4->click();
        const auto doc = forms::get<TkcbdreportForm>().QuickRep1.render();
        ASSERT_EQ(doc->pageCount(), 1);
        const report::Page& page = doc->pages[0];
        EXPECT_EQ(page.textsOf("QRLabel1"), QStringList{"库存变动情况"});
        EXPECT_EQ(page.textsOf("QRLabel2"), QStringList{"仓库名称：二号库"});
        EXPECT_EQ(page.textsOf("QRDBText1"), (QStringList{"P1", "P3"}));
        EXPECT_EQ(page.textsOf("QRLabel14"), QStringList{"记录数：2"});
        EXPECT_EQ(page.textsOf("QRExpr1"), QStringList{"2"});      // 库存量 -3 + 5
        EXPECT_EQ(page.textsOf("QRExpr2"), QStringList{"14"});     // 销售总数 7 + 7
        EXPECT_EQ(page.textsOf("QRExpr3"), QStringList{"3"});      // 售价总值 -12 + 15
        EXPECT_EQ(page.textsOf("QRExpr4"), QStringList{"2.5"});    // 库存总值 -7.5 + 10

        w.Edit2->setText("螺");
        w.BitBtn2->click();
        w.SpeedButton4->click();
        // Rendered anew after a second press of the print button. P3 falls out because 垫片 does not
        // contain 螺, so rows and record count must follow the current filter and not the first
        // printout.
        const auto narrowed = forms::get<TkcbdreportForm>().QuickRep1.render();
        EXPECT_EQ(narrowed->pages[0].textsOf("QRDBText1"), (QStringList{"P1"}));
        EXPECT_EQ(narrowed->pages[0].textsOf("QRLabel14"), QStringList{"记录数：1"});
    });
}

}  // namespace
