/*
 * Follows products from sales figures into the purchase and return reference lists, and from there
 * through changing, deleting and printing. The windows nest: AddClick on the lists window opens a
 * picker, and the picker's BitBtn3 opens the quantity dialog that stores the row. As they are
 * modal, the handler for an inner window has to be registered with ui.onModal before the press
 * that opens it. Line mode 1 stands for purchases and 进货参考, 2 for returns and 退货参考, while the tabs
 * count from 0.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "movementrows.h"
#include "report/page.h"
#include "stockquery/jthck.h"
#include "stockquery/jthckreport.h"
#include "stockquery/jthckxgsp.h"
#include "stockquery/jthckzjsp.h"
#include "stockquery/kcbj.h"
#include "stockqueryfixture.h"
#include "ui/categorytree.h"
#include "ui/dateedit.h"
#include "ui/forms.h"

namespace {

using namespace movementrows;

// "code|category|net sales|stock" of the picker list.
QStringList pickerRows(const db::Dataset& ds) {
    // Fields are read by position, so a change in the column order of the picker's query changes
    // what these strings hold.
    QStringList out;
    for (int r = 0; r < ds.recordCount(); ++r)
        out << QStringList{ds.text(r, 0), ds.text(r, 2), ds.text(r, 6), ds.text(r, 7)}.join('|');
    return out;
}

// Net sales in March: P1 4 − 1 = 3, P2 1, P3 −2 (returns only), P4 1 (a pending sale left out, an audited one
// on the last day counted). Stock: P1 −3, P2 0, P3 5, P4 2.
class ReferenceListTest : public StockQueryTest {
protected:
    void SetUp() override {
        StockQueryTest::SetUp();
        db::Connection& c = conn();
        trade(c, "XS2403010001", "2024-03-01", "商品销售", "已审核", "客B");
        tradeLine(c, "XS2403010001", "P1", "螺丝", 1, 1, 4, 4);
        tradeLine(c, "XS2403010001", "P2", "螺母", 1, 1, 1, 1);
        // Returns carry negative quantities, so net sales is a plain sum: P1 has 4 + (-1) = 3, and
        // P3, returned but not sold, ends at -2.
        trade(c, "XT2403020001", "2024-03-02", "销售退货", "已审核", "客B");
        tradeLine(c, "XT2403020001", "P1", "螺丝", 1, 1, -1, -1);
        tradeLine(c, "XT2403020001", "P3", "垫片", 1, 1, -2, -2);
        // Counting this pending sale would raise P4 from 1 to 10.
        trade(c, "XS2403030001", "2024-03-03", "商品销售", "待审核", "客B");
        tradeLine(c, "XS2403030001", "P4", "胶水", 1, 1, 9, 9);
        trade(c, "XS2403310001", "2024-03-31", "商品销售", "已审核", "客B");
        tradeLine(c, "XS2403310001", "P4", "胶水", 1, 1, 1, 1);
        // One day past the period: were it counted, P2 would show 51 instead of 1. Together with
        // the sale of 31 March it pins the end date as inclusive.
        trade(c, "XS2404010001", "2024-04-01", "商品销售", "已审核", "客B");
        tradeLine(c, "XS2404010001", "P2", "螺母", 1, 1, 50, 50);
        conn().exec("update [商品信息] set [生产厂商]='甲厂',[备注]='常用' where [商品编号]='P1'");
    }

    // The lists window opened on `tab` and driven by `steps`.
    void withLists(int tab, const std::function<void(TjthckForm&)>& steps) {
        // The handler closes the window when the steps have left it open, since the modal call
        // would not return otherwise. The visibility check covers steps that close it themselves,
        // as ExitClick does.
        ui.onModal<TjthckForm>([steps](TjthckForm& w) {
            steps(w);
            if (w.isVisible()) w.reject();
        });
        OpenReferenceLists(tab);
    }
    // The picker of `lineMode` opened for March and driven by `steps`.
    template <class Picker>
    void withPicker(TjthckForm& w, int lineMode, const std::function<void(Picker&)>& steps) {
        // The period is set before the steps run, so every query made in them counts March alone.
        // Picker has to fit lineMode, TjhckzjspForm for 1 and TthckzjspForm for 2, or the handler
        // waits for a window that does not open.
        ui.onModal<Picker>([steps](Picker& p) {
            p.DateEdit1->setDateText("2024-03-01");
            p.DateEdit2->setDateText("2024-03-31");
            steps(p);
            if (p.isVisible()) p.reject();
        });
        w.AddClick(lineMode);
    }
    // Adds the picker's product `code` with `quantity` through the dialog.
    void add(ReferencePicker& p, const QString& code, const QString& quantity) {
        // The dialog works on the current row of the picker's dataset, so the picker must have
        // been filled beforehand. No question is answered here, which limits the helper to
        // products not yet on the target list.
        ASSERT_TRUE(dm().ADODS_jthsp.locate("商品编号", code));
        ui.onModal<TjthckxgspForm>([quantity](TjthckxgspForm& d) {
            d.Edit1->setText(quantity);
            d.BitBtn1->click();
        });
        p.BitBtn3->click();
    }
    // Table and column names cannot be bound as SQL parameters and are put into the text; only the
    // product code is bound.
    QString stored(const QString& table, const QString& column, const QString& code) {
        return conn().scalar(QStringLiteral("select [%1] from [%2] where [商品编号]=:c").arg(column, table), {{"c", code}})
            .toString();
    }
};

TEST_F(ReferenceListTest, AllListsEveryProductWithItsNetSalesCategoryAndStock) {
    withLists(0, [&](TjthckForm& w) {
        EXPECT_EQ(w.windowTitle(), "进/退货参考（此功能为您整理打印出一份进退货的商品列表，以便您参考）");
        EXPECT_EQ(w.PageControl1->currentIndex(), 0);
        withPicker<TjhckzjspForm>(w, 1, [&](TjhckzjspForm& p) {
            EXPECT_EQ(p.windowTitle(), "添加参考进货商品");
            EXPECT_EQ(p.Edit1->text(), "所有类别");
            EXPECT_EQ(p.Edit2->text(), "1");
            EXPECT_EQ(dm().ADODS_jthsp.recordCount(), 0);
            // 全部 takes no notice of the thresholds: P3 is listed with net sales of -2 although
            // Edit2 holds 1.
            p.BitBtn2->click();
            EXPECT_EQ(pickerRows(dm().ADODS_jthsp),
                      (QStringList{"P1|螺丝类|3|-3", "P2|螺丝类|1|0", "P3|五金|-2|5", "P4|化工|1|2"}));
        });
    });
}

struct ThresholdCase {
    int lineMode;
    const char* x;
    const char* y;
    QStringList kept;
};

// Both comparisons strict: net sales exactly X and stock exactly Y are kept by neither picker.
TEST_F(ReferenceListTest, TheThresholdsSelectStrictlyByEachPickersRule) {
    const ThresholdCase cases[] = {
        {1, "1", "1", {"P1", "P2"}},   // sales above 1, or else stock below 1
        {2, "1", "1", {"P3"}},         // sales below 1 and stock above 1
        {1, "1", "2", {"P1", "P2"}},   // P4: sales 1 and stock 2 exactly
        {2, "1", "2", {"P3"}},
        {2, "2", "1", {"P3", "P4"}},
        {1, "", "", {"P1", "P2", "P4"}},   // empty thresholds read 0
    };
    withLists(0, [&](TjthckForm& w) {
        // For purchases with 1 and 1, P1 passes on sales 3 and P2 on stock 0, while P3 (-2, 5) and
        // P4 (1, 2) meet neither test. Returns need both: with 2 and 1, P4 passes as 1 is below 2
        // and 2 above 1, but P2 fails on stock 0.
        for (const ThresholdCase& c : cases) {
            SCOPED_TRACE(QString("%1 %2 %3").arg(c.lineMode).arg(c.x, c.y).toStdString());
            // Written against the common base class, so one body serves both picker types; only
            // the opening call has to name the concrete one.
            auto run = [&](ReferencePicker& p) {
                p.Edit2->setText(c.x);
                p.Edit3->setText(c.y);
                p.BitBtn1->click();
                QStringList codes;
                for (const QString& r : pickerRows(dm().ADODS_jthsp)) codes << r.section('|', 0, 0);
                EXPECT_EQ(codes, c.kept);
            };
            if (c.lineMode == 1) withPicker<TjhckzjspForm>(w, 1, run);
            else withPicker<TthckzjspForm>(w, 2, run);
        }
    });
}

TEST_F(ReferenceListTest, ALeafCategoryNarrowsQueryAndAParentIsNotTaken) {
    withLists(0, [&](TjthckForm& w) {
        withPicker<TjhckzjspForm>(w, 1, [&](TjhckzjspForm& p) {
            p.Edit1Click();
            for (QTreeWidgetItem* n : p.TreeView1->nodesInTreeOrder())
                if (ui::CategoryTree::nodeName(n) == "五金") p.TreeView1->setCurrentItem(n);
            p.BitBtn4->click();   // has a sub-category: not taken, the chooser stays
            // In this picker 0 means that no category has been taken, unlike the -1 used by the
            // stock window.
            EXPECT_EQ(p.PickCategoryId, 0);
            EXPECT_FALSE(p.Panel7->isHidden());
            for (QTreeWidgetItem* n : p.TreeView1->nodesInTreeOrder())
                if (ui::CategoryTree::nodeName(n) == "化工") p.TreeView1->setCurrentItem(n);
            p.BitBtn4->click();
            EXPECT_EQ(p.Edit1->text(), "化工");
            EXPECT_TRUE(p.Panel7->isHidden());
            // With both thresholds at 0, P1 and P2 would pass on their sales as well, so the
            // single row left is the work of the category.
            p.Edit2->setText("0");
            p.Edit3->setText("0");
            p.BitBtn1->click();
            EXPECT_EQ(pickerRows(dm().ADODS_jthsp), QStringList{"P4|化工|1|2"});
            p.BitBtn2->click();   // 全部 ignores the category
            EXPECT_EQ(dm().ADODS_jthsp.recordCount(), 4);
            // Set while the list holds four rows, so that a query run in spite of the bad number
            // would show as a changed count.
            p.Edit2->setText("1.2.3");
            ui.expectMessage("销售量大于必须是数字！");
            p.BitBtn1->click();
            ui.verify();
            EXPECT_EQ(dm().ADODS_jthsp.recordCount(), 4);   // nothing rebuilt
        });
    });
}

// Adding a product already listed asks whether to add the quantities: Cancel writes nothing and keeps the
// dialog open, OK adds to the row and leaves its stock, name and maker as they were.
TEST_F(ReferenceListTest, AddingAListedProductAccumulatesOnlyWhenAnsweredOk) {
    withLists(0, [&](TjthckForm& w) {
        withPicker<TjhckzjspForm>(w, 1, [&](TjhckzjspForm& p) {
            p.BitBtn2->click();
            ASSERT_TRUE(dm().ADODS_jthsp.locate("商品编号", "P1"));
            ui.onModal<TjthckxgspForm>([&](TjthckxgspForm& d) {
                EXPECT_EQ(d.windowTitle(), "输入参考进货数量");
                EXPECT_EQ(d.Label9->text(), "参考进货数量：");
                EXPECT_EQ(d.Label15->text(), "-3");
                EXPECT_EQ(d.Label17->text(), "甲厂");
                EXPECT_EQ(d.Label18->text(), "常用");
                EXPECT_EQ(d.Edit1->text(), "");
                d.Edit1->setText("5");
                d.BitBtn1->click();
            });
            p.BitBtn3->click();
            EXPECT_TRUE(p.isVisible());   // the picker stays for further products
            // The product's maker and stock change between the two additions. That the stored row
            // keeps 甲厂 and -3 shows that accumulating touches the quantity alone.
            conn().exec("update [商品信息] set [生产厂商]='乙厂',[库存数量]=8 where [商品编号]='P1'");
            p.BitBtn2->click();
            ASSERT_TRUE(dm().ADODS_jthsp.locate("商品编号", "P1"));
            ui.onModal<TjthckxgspForm>([&](TjthckxgspForm& d) {
                d.Edit1->setText("2");
                ui.expectMessage("参考进货中已经存在该商品，是否累加数量？").answer(ui::Answer::Cancel).icon(ui::Icon::Question);
                d.BitBtn1->click();
                ui.verify();
                EXPECT_TRUE(d.isVisible());
                EXPECT_EQ(stored("进货参考", "参考进货数量", "P1"), "5");
                // The same dialog is confirmed again after the Cancel, now with OK: 5 + 2 gives
                // the 7 checked at the end. Had the cancelled try been written too, it would be 9.
                ui.expectMessage("参考进货中已经存在该商品，是否累加数量？").answer(ui::Answer::Ok);
                d.BitBtn1->click();
            });
            p.BitBtn3->click();
        });
        withPicker<TthckzjspForm>(w, 2, [&](TthckzjspForm& p) {
            p.BitBtn2->click();
            // P1 is already on the purchase list, yet no question comes, because the two lists are
            // checked separately. The return row takes the stock at the time of adding, which is 8
            // by now.
            add(p, "P1", "4");
        });
    });
    EXPECT_EQ(conn().scalar("select count(*) from [进货参考]").toInt(), 1);
    EXPECT_EQ(stored("进货参考", "参考进货数量", "P1"), "7");
    EXPECT_EQ(stored("进货参考", "当前库存数量", "P1"), "-3");
    EXPECT_EQ(stored("进货参考", "供货商", "P1"), "甲厂");
    EXPECT_EQ(conn().scalar("select count(*) from [退货参考]").toInt(), 1);
    EXPECT_EQ(stored("退货参考", "参考退货数量", "P1"), "4");
    EXPECT_EQ(stored("退货参考", "当前库存数量", "P1"), "8");
}

TEST_F(ReferenceListTest, ChangingDeletingAndPrintingEachListWithItsOwnCaptions) {
    conn().exec("insert into [进货参考] ([商品编号],[商品名称],[供货商],[参考进货数量],[当前库存数量]) "
                "values('P1','螺丝','甲厂',5,-3)");
    conn().exec("insert into [进货参考] ([商品编号],[商品名称],[参考进货数量],[当前库存数量]) values('P2','螺母',1,0)");
    conn().exec("insert into [退货参考] ([商品编号],[商品名称],[参考退货数量],[当前库存数量]) values('PX','旧货',2,4)");
    withLists(1, [&](TjthckForm& w) {
        EXPECT_EQ(w.PageControl1->currentIndex(), 1);
        // a row whose product is gone cannot be changed, but prints and deletes
        w.ChangeClick(2);
        w.PrintClick(2);
        // The form keeps a separate report for each list, and it is rendered after PrintClick has
        // prepared it.
        auto doc = forms::get<TjthckreportForm>().Return.report().render();
        EXPECT_EQ(doc->pages[0].textsOf("QRLabel1"), QStringList{"退货参考"});
        EXPECT_TRUE(doc->pages[0].hasText("参考退货数量"));
        EXPECT_EQ(doc->pages[0].textsOf("QRExpr1"), QStringList{"2"});
        ui.expectMessage("是否要删除该商品信息？").answer(ui::Answer::Ok).icon(ui::Icon::Question);
        w.DeleteClick(2);
        ui.verify();
        w.DeleteClick(2);   // empty now: no question
        w.PrintClick(2);    // an empty list prints with 记录数：0
        doc = forms::get<TjthckreportForm>().Return.report().render();
        EXPECT_EQ(doc->pages[0].textsOf("QRLabel14"), QStringList{"记录数：0"});

        // ChangeClick acts on the current row, so P1 is made current first.
        ASSERT_TRUE(dm().ADODS_jhck.locate("商品编号", "P1"));
        ui.onModal<TjthckxgspForm>([&](TjthckxgspForm& d) {
            EXPECT_EQ(d.windowTitle(), "修改数量");
            EXPECT_EQ(d.Edit1->text(), "5");
            EXPECT_EQ(d.Label17->text(), "甲厂");
            d.Edit1->setText("1.2.3");
            ui.expectMessage("参考进货数量必须是数字！");
            // A quantity that is not a number leaves the dialog open, which lets the next lines
            // correct the field and confirm again.
            d.BitBtn1->click();
            ui.verify();
            d.Edit1->setText("");
            d.BitBtn1->click();   // an empty quantity is 0
        });
        w.ChangeClick(1);
        EXPECT_EQ(stored("进货参考", "参考进货数量", "P1"), "0");
        ui.expectMessage("是否要删除该商品信息？").answer(ui::Answer::Cancel);
        w.DeleteClick(1);
        ui.verify();
        // the purchase list after the return list prints with its own title, heading and sum
        w.PrintClick(1);
        doc = forms::get<TjthckreportForm>().Purchase.report().render();
        EXPECT_EQ(doc->pages[0].textsOf("QRLabel1"), QStringList{"进货参考"});
        EXPECT_TRUE(doc->pages[0].hasText("参考进货数量"));
        EXPECT_FALSE(doc->pages[0].hasText("参考退货数量"));
        EXPECT_EQ(doc->pages[0].textsOf("QRLabel14"), QStringList{"记录数：2"});
        // P1 was changed to 0 and P2 holds 1, so the quantities sum to 1; the stock sum is -3 + 0.
        // Both rows are still there because the deletion was answered with Cancel.
        EXPECT_EQ(doc->pages[0].textsOf("QRExpr1"), QStringList{"1"});
        EXPECT_EQ(doc->pages[0].textsOf("QRExpr2"), QStringList{"-3"});
        w.ExitClick();
    });
    EXPECT_FALSE(dm().ADODS_jhck.isOpen());
    EXPECT_FALSE(dm().ADODS_thck.isOpen());
}

// The alert window and the stock window open the lists on the tab of their button, lists unchanged.
TEST_F(ReferenceListTest, TheHubAndTheAlertOpenTheListsOnTheirTab) {
    conn().exec("insert into [退货参考] ([商品编号],[商品名称],[参考退货数量],[当前库存数量]) values('P1','螺丝',2,4)");
    std::vector<int> tabs;
    ui.onModal<TkcbjForm>([&](TkcbjForm& a) {
        // Registered inside the alert's handler, ahead of the button press, because the lists
        // window opens while the alert is still running.
        ui.onModal<TjthckForm>([&](TjthckForm& w) {
            tabs.push_back(w.PageControl1->currentIndex());
            EXPECT_EQ(dm().ADODS_thck.recordCount(), 1);
            // The purchase list is open as well although the return tab is in front, so both are
            // loaded whichever tab is asked for.
            EXPECT_TRUE(dm().ADODS_jhck.isOpen());
            w.reject();
        });
        a.SpeedButton4->click();
        a.reject();
    });
    app::runOpener("库存报警");
    withWindow([&](TdqkccxForm& w) {
        ui.onModal<TjthckForm>([&](TjthckForm& l) {
            tabs.push_back(l.PageControl1->currentIndex());
            l.reject();
        });
        // Runs through the link registered in stockHubLinks(), so a test that replaces the links
        // must put them back for this press to reach the real window.
        w.SpeedButton5->click();
    });
    EXPECT_EQ(tabs, (std::vector<int>{1, 0}));
}

}  // namespace
