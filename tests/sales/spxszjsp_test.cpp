/*
 * Drives the windows that add goods to a sale, by scripts queued before the click that opens the
 * window. TspxszjspForm collects a basket in ADODS_tmpxzxsd, each pick passing through the item
 * dialog TspxsxgspForm. Handing over turns the basket into working lines in ADODS_tmpxsd, lines of
 * a pending sale in the database or retail lines, depending on AddItemsTarget. Scripts for the
 * same window type are used up in the order they were queued, so their number and order have to
 * follow the clicks. The datasets belong to the shared korvexsDMForm(), where the tests read what
 * the windows wrote.
 */
#include "salesfixture.h"

#include <QCheckBox>

#include "harness/replaced.h"
#include "ui/forms.h"

namespace {

TEST_F(SalesTest, BasketLinesAreNumberedAfterTheWorkingLinesAndTheTotalsFollow) {
    // three lines already there, two chosen: 4 and 5
    scriptAddItems({{"P1", "1", "", ""}, {"P2", "1", "", ""}, {"P3", "1", "", ""}});
    ui.onModal<TspxszjspForm>([](TspxszjspForm& w) {
        EXPECT_EQ(w.windowTitle(), "增加商品（商品销售）");
        EXPECT_EQ(w.AddItemsTarget, kIntoSaleLines);
        EXPECT_EQ(korvexsDMForm().ADODS_tmpxzxsd.recordCount(), 0);   // emptied at every opening
        for (const char* code : {"P1", "P2", "P3"}) {
            w.productList().locate("商品编号", code);
            w.BitBtn1->click();
        }
        auto& basket = korvexsDMForm().ADODS_tmpxzxsd;
        // BitBtn3 removes the current basket line, so P2 has to be located first. The rest close
        // the gap: P1 keeps 1 and P3 moves from 3 to 2.
        basket.locate("商品编号", "P2");
        w.BitBtn3->click();
        QList<int> serials;
        for (basket.first(); !basket.eof(); basket.next()) serials << basket.field("序号").toInt();
        EXPECT_EQ(serials, (QList<int>{1, 2}));
        basket.locate("商品编号", "P3");
        w.BitBtn2->click();   // 修改: the basket line, no history
        w.BitBtn4->click();
    });
    // One accepting script for each of the three picks. The script for the change comes after them
    // because BitBtn2 is clicked last.
    for (int i = 0; i < 3; ++i) ui.onModal<TspxsxgspForm>([](TspxsxgspForm& d) { d.BitBtn1->click(); });
    ui.onModal<TspxsxgspForm>([](TspxsxgspForm& d) {
        EXPECT_EQ(d.IsNew, 0);
        // A basket line is not part of the sale's total yet, so there is no old amount to offset;
        // a changed retail line starts from its real one.
        EXPECT_EQ(d.OldLineTotal, 0);
        EXPECT_FALSE(d.PageControl1->isTabVisible(1));
        d.Edit2->setText("0.9");   // 5 × 0.9 = 4.5
        d.BitBtn1->click();
    });
    ui.expectMessage("是否要删除该商品信息？").answer(ui::Answer::Ok);
    withSale([](TspxsForm& w) {
        w.BitBtn1->click();
        // A received amount unlike the due, so that the last check proves the second hand-over
        // overwrote it.
        w.CurrencyEdit2->setText("1");
        w.BitBtn1->click();
        auto& lines = korvexsDMForm().ADODS_tmpxsd;
        QStringList got;
        for (lines.first(); !lines.eof(); lines.next())
            got << lines.fieldText("序号") + ":" + lines.fieldText("商品编号") + ":" + lines.fieldText("折扣率");
        EXPECT_EQ(got, (QStringList{"1:P1:1", "2:P2:1", "3:P3:1", "4:P1:1", "5:P3:0.9"}));
        // The first opening gives 40, 25 and 5, the second P1 at 40 and P3 at 4.5, together 114.5.
        // P2 counts once, as its second pick was removed from the basket.
        EXPECT_EQ(w.CurrencyEdit1->value(), 40 + 25 + 5 + 40 + 4.5);
        EXPECT_EQ(w.CurrencyEdit2->value(), w.CurrencyEdit1->value());
    });
}

TEST_F(SalesTest, TheCheckBoxListsTheWarehouseStockAndRecentPurchasesOfferTheLastPrice) {
    // The last purchase price of 33 differs from the 预设售价 of 40, so the price offered in the item
    // dialog tells which list the product was picked from.
    conn().exec("update [商品信息] set [进货日期]='2009-01-01',[最近进价]=33 where [商品编号]='P1'");
    ui.onModal<TspxszjspForm>([](TspxszjspForm& w) {
        EXPECT_EQ(w.PickWarehouse, "主仓库");
        EXPECT_EQ(w.productList().recordCount(), 3);
        EXPECT_EQ(w.productList().field("预设售价").toDouble(), 40);
        w.CheckBox1->click();   // stock rows of 主仓库: only P1
        EXPECT_EQ(w.productList().recordCount(), 1);
        EXPECT_EQ(w.categoryList().recordCount(), 1);
        EXPECT_EQ(w.productList().field("库存数").toDouble(), 10);
        w.PickWarehouse = "二号库";
        // The box is still ticked, and a click would untick it. Calling the handler directly lists
        // again for the changed warehouse.
        w.CheckBox1Click();
        EXPECT_EQ(w.productList().recordCount(), 0);
        // Only one item dialog script is queued below. If this click opened a dialog, it would use
        // up the script meant for the purchase list.
        w.BitBtn1->click();   // nothing to choose: no dialog
        w.CheckBox1->click();
        EXPECT_EQ(w.productList().recordCount(), 3);
        w.PageControl1->setCurrentIndex(2);
        ASSERT_EQ(korvexsDMForm().ADODS_zjjh.recordCount(), 1);
        w.BitBtn1->click();
        w.BitBtn4->click();
    });
    ui.onModal<TspxsxgspForm>([](TspxsxgspForm& d) {
        EXPECT_EQ(d.CurrencyEdit1->value(), 33);
        EXPECT_EQ(d.Label17->text(), "10");
        d.BitBtn1->click();
    });
    withSale([](TspxsForm& w) {
        w.BitBtn1->click();
        EXPECT_EQ(w.CurrencyEdit1->value(), 33);
    });
}

TEST_F(SalesTest, CancellingWithABasketAsksAndCanStayDiscardOrHandOver) {
    ui.onModal<TspxszjspForm>([this](TspxszjspForm& w) {
        w.productList().locate("商品编号", "P1");
        w.BitBtn1->click();
        // The question has three outcomes: BitBtn3 or the close box keeps the window and its
        // basket, BitBtn2 drops the basket, BitBtn1 hands it over. Each answer is queued just
        // before the BitBtn5 click that asks.
        ui.onModal<TbcxwForm>([](TbcxwForm& f) { f.BitBtn3->click(); });
        w.BitBtn5->click();
        EXPECT_TRUE(w.isVisible());   // stays with its basket
        EXPECT_EQ(korvexsDMForm().ADODS_tmpxzxsd.recordCount(), 1);
        ui.onModal<TbcxwForm>([](TbcxwForm& f) { f.close(); });
        w.BitBtn5->click();
        EXPECT_TRUE(w.isVisible());   // the close box stays too
        ui.onModal<TbcxwForm>([](TbcxwForm& f) { f.BitBtn2->click(); });
        w.BitBtn5->click();
        EXPECT_FALSE(w.isVisible());
    });
    ui.onModal<TspxsxgspForm>([](TspxsxgspForm& d) { d.BitBtn1->click(); });
    ui.onModal<TspxszjspForm>([this](TspxszjspForm& w) {
        w.productList().locate("商品编号", "P3");
        w.BitBtn1->click();
        ui.onModal<TbcxwForm>([](TbcxwForm& f) { f.BitBtn1->click(); });
        w.BitBtn5->click();
    });
    ui.onModal<TspxsxgspForm>([](TspxsxgspForm& d) { d.BitBtn1->click(); });
    withSale([](TspxsForm& w) {
        w.BitBtn1->click();
        // The discarded P1 left no working line. The second opening hands over P3 alone, hence one
        // line and a due of 5.
        EXPECT_EQ(korvexsDMForm().ADODS_tmpxsd.recordCount(), 0);
        w.BitBtn1->click();
        EXPECT_EQ(korvexsDMForm().ADODS_tmpxsd.recordCount(), 1);
        EXPECT_EQ(w.CurrencyEdit1->value(), 5);
    });
}

TEST_F(SalesTest, AnEmptyBasketHandedOverStillSetsTheReceivedToTheDue) {
    scriptTwoLines();
    // Queued after scriptTwoLines because enterLines opens the window first; this script is for
    // the click that follows it.
    ui.onModal<TspxszjspForm>([](TspxszjspForm& w) { w.BitBtn4->click(); });
    withSale([](TspxsForm& w) {
        enterLines(w);
        w.CurrencyEdit2->setText("30");
        w.BitBtn1->click();
        EXPECT_EQ(korvexsDMForm().ADODS_tmpxsd.recordCount(), 2);
        EXPECT_EQ(w.CurrencyEdit1->value(), 100);
        EXPECT_EQ(w.CurrencyEdit2->value(), 100);
    });
}

TEST_F(SalesTest, AddingItemsWithoutAWarehouseIsRefused) {
    // No window script is queued beside this message: the refusal has to come before TspxszjspForm
    // opens.
    ui.expectMessage("出货仓库不能为空！").icon(ui::Icon::Error);
    withSale([](TspxsForm& w) {
        w.ComboBox1->setCurrentIndex(-1);
        w.BitBtn1->click();
    });
}

// Starts from a pending sale with 40 due, 30 received and 10 owed. Its warehouse is 二号库 rather
// than the 主仓库 of the new sales, which shows that the window takes PickWarehouse from the
// document.
class PendingSaleAddItemsTest : public SalesTest {
protected:
    void SetUp() override {
        SalesTest::SetUp();
        conn().exec("insert into [单据汇总] ([单据号],[开单日期],[状态],[客户名称],[仓库名称],[应付金额],[实付金额],"
                    "[欠款金额],[优惠金额],[业务类型]) values('XS0903010001','2009-03-01','待审核','甲客户','二号库',"
                    "40,30,10,0,'商品销售')");
        conn().exec("insert into [单据明细] ([单据号],[商品编号],[商品名称],[单价],[折扣率],[数量],[总金额]) values "
                    "('XS0903010001','P1','螺丝',40,1,1,40)");
    }
};

TEST_F(PendingSaleAddItemsTest, TheBasketBecomesLinesOfThePendingSaleAndRaisesBothAmounts) {
    ui.onModal<TspxszjspForm>([](TspxszjspForm& w) {
        EXPECT_EQ(w.AddItemsTarget, kIntoPendingSale);
        EXPECT_EQ(w.PickWarehouse, "二号库");
        w.productList().locate("商品编号", "P2");
        w.BitBtn1->click();
        w.BitBtn4->click();
    });
    ui.onModal<TspxsxgspForm>([](TspxsxgspForm& d) {
        // P2 costs 25, so 25 × 2 × 0.9 = 45. The due goes from 40 to 85 and the received from 30
        // to 75, while the 10 owed stays as it was.
        d.Edit1->setText("2");
        d.Edit2->setText("0.9");   // 45
        d.BitBtn1->click();
    });
    withSale([](TspxsForm& w) {
        w.PageControl1->setCurrentIndex(1);
        w.SpeedButton11->click();
        EXPECT_EQ(w.Label21->text(), "甲客户");
        EXPECT_EQ(korvexsDMForm().ADOQ_djmxdjh.recordCount(), 2);
        EXPECT_EQ(korvexsDMForm().ADODS_dshxsd.field("应收金额").toDouble(), 85);
    });
    EXPECT_EQ(header("应付金额").toDouble(), 85);
    EXPECT_EQ(header("实付金额").toDouble(), 75);
    EXPECT_EQ(header("欠款金额").toDouble(), 10);
    EXPECT_EQ(number("select [折扣率] from [单据明细] where [商品编号]='P2'"), 0.9);
    EXPECT_EQ(number("select [总金额] from [单据明细] where [商品编号]='P2'"), 45);
    EXPECT_EQ(totals("P2"), (Totals{0, 0, 0}));   // nothing posted
    EXPECT_TRUE(stockRow("P2", "二号库").isNull());
}

TEST_F(PendingSaleAddItemsTest, AHandOverTheDatabaseRefusesWritesNoLine) {
    // The trigger makes every update of [单据汇总] fail. raise(abort) undoes only the failing
    // statement, so the count of [单据明细] at the end is what shows that no new line was left behind.
    conn().exec("create trigger refuse before update on [单据汇总] begin select raise(abort, '单据被锁定'); end");
    ui.onModal<TspxszjspForm>([](TspxszjspForm& w) {
        w.productList().locate("商品编号", "P2");
        w.BitBtn1->click();
        w.BitBtn4->click();
        EXPECT_TRUE(w.isVisible());   // stays open with its basket
        EXPECT_EQ(korvexsDMForm().ADODS_dshxsd.field("应收金额").toDouble(), 40);
        // The failed hand-over kept the basket, so leaving asks what to do with it; the script
        // queued below discards it.
        w.BitBtn5->click();
    });
    ui.onModal<TspxsxgspForm>([](TspxsxgspForm& d) { d.BitBtn1->click(); });
    ui.expectMessageContaining("单据被锁定").icon(ui::Icon::Error);
    ui.onModal<TbcxwForm>([](TbcxwForm& f) { f.BitBtn2->click(); });
    withSale([](TspxsForm& w) { w.SpeedButton11->click(); });
    EXPECT_EQ(count("单据明细"), 1);
    EXPECT_EQ(header("应付金额").toDouble(), 40);
}

TEST_F(PendingSaleAddItemsTest, AnEmptyBasketHandedOverLeavesThePendingSaleAsItWas) {
    ui.onModal<TspxszjspForm>([](TspxszjspForm& w) { w.BitBtn4->click(); });
    withSale([](TspxsForm& w) {
        w.SpeedButton11->click();
        EXPECT_EQ(w.Label21->text(), "甲客户");
    });
    // Both values are those written by SetUp: a due of 40 and a single line.
    EXPECT_EQ(header("应付金额").toDouble(), 40);
    EXPECT_EQ(count("单据明细"), 1);
}

}  // namespace

namespace {

// Target 3 and LineMode 4 serve the retail window: its lines are [临时销售单] and its running total
// follows every change through RetailTotalFollower.
TEST_F(SalesTest, RetailLinesTakeTheBasketAndAChangedLineAndTheirTotalFollows) {
    // The total starts at 7 although the line already there is worth 5, so the results show that
    // the follower receives differences: 7 + 20 = 27, then 60 − 20 = 40 more makes 67. retailTotal
    // is declared before the follower because the lambda holds a reference to it.
    double retailTotal = 7;
    harness::Replaced follower(RetailTotalFollower(), [&](double delta) { retailTotal += delta; });
    addWorkingLine(1, "P3", 5, 1, 1, 5);
    ui.onModal<TspxszjspForm>([](TspxszjspForm& w) {
        w.productList().locate("商品编号", "P1");
        w.BitBtn1->click();
        w.BitBtn4->click();
    });
    ui.onModal<TspxsxgspForm>([](TspxsxgspForm& d) {
        d.Edit2->setText("0.5");   // 20
        d.BitBtn1->click();
    });
    forms::get<TspxszjspForm>().OpenAddItems(kIntoRetailLines, QStringLiteral("主仓库"));
    auto& lines = korvexsDMForm().ADODS_tmpxsd;
    ASSERT_EQ(lines.recordCount(), 2);
    EXPECT_EQ(retailTotal, 27);
    // Also makes P1 the current row, which is the line ShowChangeSaleLine changes below.
    ASSERT_TRUE(lines.locate("商品编号", "P1"));
    EXPECT_EQ(lines.field("序号").toInt(), 2);

    ui.onModal<TspxsxgspForm>([](TspxsxgspForm& d) {
        EXPECT_EQ(d.OldLineTotal, 20);
        d.Edit1->setText("3");   // 60: 40 more
        d.BitBtn1->click();
    });
    ShowChangeSaleLine(lines, kRetailLine);
    EXPECT_EQ(retailTotal, 67);
    EXPECT_EQ(lines.field("总金额").toDouble(), 60);
    lines.close();
}

}  // namespace
