/*
 * Checks the table of product movements that BuildMovementStatistics fills for a period and an
 * optional text. Each test writes documents with the movementrows functions, builds the table for
 * March 2024, and compares whole rows read back through the shared dataset as text joined by bars.
 * The stock and cost figures come from the products of the fixture, not from the documents
 * written. The last test takes the same path through the window's tab and then reads the printed
 * page.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "movementrows.h"
#include "report/page.h"
#include "stockquery/spbdtj.h"
#include "stockquery/spbdtjreport.h"
#include "stockqueryfixture.h"
#include "ui/dateedit.h"
#include "ui/forms.h"

namespace {

using namespace movementrows;

// 商品编号|商品名称|库存数量|进货数量|退货数量|进货合计|进货金额|生产入库|生产金额|配料出库|配料金额|销售数量|销售退货|销售合计|销售金额
QStringList table(db::Connection& c) {
    QStringList out;
    auto& ds = korvexsDMForm().ADODS_spbdtj;
    // The dataset is shared and may still be open from an earlier build, so it is closed first to
    // make the open read the rows just built.
    ds.close();
    ds.open();
    for (int r = 0; r < ds.recordCount(); ++r) {
        QStringList cells;
        // Cells follow the dataset's field order, so a column added or moved there changes each
        // expected string below.
        for (int k = 0; k < ds.fieldCount(); ++k) cells << ds.text(r, k);
        out << cells.join('|');
    }
    (void)c;
    return out;
}

class MovementStatisticsTest : public StockQueryTest {
protected:
    QStringList build(const QString& text = {}) {
        // Both ends of the period count: the tests place documents on 03-01 and 03-31 and expect
        // them in the result. An empty text sets no restriction.
        BuildMovementStatistics(conn(), "2024-03-01", "2024-03-31", text);
        return table(conn());
    }
    // Stock 0 and an empty model keep the other columns quiet, so the cost is the only figure that
    // matters in the row.
    void addCostedProduct(const QString& code, const QString& name, double cost) {
        addProduct(code, name, 0, cost, 1, chemicals, "");
    }
};

TEST_F(MovementStatisticsTest, PurchasesLessReturnsWithTheStockOfNow) {
    db::Connection& c = conn();
    // For P1 the net quantity is 10 - 3 = 7 and the net amount 100 - 30 = 70. The returned
    // quantity is stored as -3 but shown as 3, while the stock of -3 is the product's own figure
    // and unrelated to it.
    trade(c, "CJ2403010001", "2024-03-01", "采购进货", "已审核", "供A");
    tradeLine(c, "CJ2403010001", "P1", "螺丝", 10, 1, 10, 100);
    trade(c, "CT2403310001", "2024-03-31", "采购退货", "已审核", "供A");
    tradeLine(c, "CT2403310001", "P1", "螺丝", 10, 1, -3, -30);
    tradeLine(c, "CT2403310001", "P2", "螺母", 10, 1, -3, -30);   // only returned
    const QStringList expected = {"P1|螺丝|-3|10|3|7|70|0|0|0|0|0|0|0|0", "P2|螺母|0|0|3|-3|-30|0|0|0|0|0|0|0|0"};
    EXPECT_EQ(build(), expected);
    // A build that added to the rows of the previous one instead of replacing them would fail
    // here.
    EXPECT_EQ(build(), expected);   // the same table on a second run
}

TEST_F(MovementStatisticsTest, SalesLessCustomerReturnsAndPendingDocumentsLeftOut) {
    db::Connection& c = conn();
    trade(c, "XS2403050001", "2024-03-05", "商品销售", "已审核", "客B");
    // Price 12 at half price for 4 pieces is 24; the return takes back 1 piece and 6, which leaves
    // 3 and 18.
    tradeLine(c, "XS2403050001", "P4", "胶水%*", 12, 0.5, 4, 24);
    trade(c, "XT2403060001", "2024-03-06", "销售退货", "已审核", "客B");
    tradeLine(c, "XT2403060001", "P4", "胶水%*", 12, 0.5, -1, -6);
    // pending receipt, sale and production order; a held sale; a document outside the month
    trade(c, "CJ2403070001", "2024-03-07", "采购进货", "待审核", "供A");
    // The nines in the documents that must be left out would show up in the totals if one of them
    // were counted.
    tradeLine(c, "CJ2403070001", "P4", "胶水%*", 1, 1, 9, 9);
    trade(c, "XS2403070002", "2024-03-07", "商品销售", "待审核", "客B");
    tradeLine(c, "XS2403070002", "P4", "胶水%*", 1, 1, 9, 9);
    trade(c, "XS2403070003", "2024-03-07", "商品销售", "", "客B");
    tradeLine(c, "XS2403070003", "P4", "胶水%*", 1, 1, 9, 9);
    order(c, "JG2403070001", "2024-03-07", "待审核");
    orderLine(c, "JG2403070001", "P4", "胶水%*", 1, 9, 9);
    // P1 appears nowhere else in this test, so a material taken from the pending order would add a
    // second row.
    material(c, "JG2403070001", "P1", "螺丝", 1, 9);
    // One day past the end of the period, to test its upper bound.
    trade(c, "XS2404010001", "2024-04-01", "商品销售", "已审核", "客B");
    tradeLine(c, "XS2404010001", "P4", "胶水%*", 1, 1, 9, 9);
    EXPECT_EQ(build(), QStringList{"P4|胶水%*|2|0|0|0|0|0|0|0|0|4|1|3|18"});
}

// The sales of a code no longer in 商品信息 count like its purchases; its stock reads 0.
TEST_F(MovementStatisticsTest, ACodeNoLongerStoredStillCountsItsSales) {
    db::Connection& c = conn();
    trade(c, "CJ2403010001", "2024-03-01", "采购进货", "已审核", "供A");
    // PX is not among the fixture's products, so a build that started from the stored products
    // would lose the whole row. Its price of 2 for 5 pieces gives 10, and the sale of 2 at 3 gives
    // 6.
    tradeLine(c, "CJ2403010001", "PX", "旧货", 2, 1, 5, 10);
    trade(c, "XS2403020001", "2024-03-02", "商品销售", "已审核", "客B");
    tradeLine(c, "XS2403020001", "PX", "旧货", 3, 1, 2, 6);
    EXPECT_EQ(build(), QStringList{"PX|旧货|0|5|0|5|10|0|0|0|0|2|0|2|6"});
}

TEST_F(MovementStatisticsTest, MaterialsAreValuedRowByRowAtTheirPresentCostHalvesToEven) {
    db::Connection& c = conn();
    // 0.125 is exact in binary, so rounding to two decimals meets a true tie and goes to the even
    // digit, 0.12. The material row carries no cost, which is why the product's present one is
    // used.
    addCostedProduct("M1", "胶带", 0.125);
    order(c, "JG2403100001", "2024-03-10", "已审核");
    orderLine(c, "JG2403100001", "P4", "胶水%*", 5, 2, 10);
    material(c, "JG2403100001", "M1", "胶带", 1, 1);
    EXPECT_EQ(build(), (QStringList{"M1|胶带|0|0|0|0|0|0|0|1|0.12|0|0|0|0", "P4|胶水%*|2|0|0|0|0|2|10|0|0|0|0|0|0"}));
    material(c, "JG2403100001", "M1", "胶带", 1, 1);
    // Two rows rounded one by one give 0.12 + 0.12 = 0.24; rounding their sum of 0.25 would give
    // 0.25.
    EXPECT_EQ(build()[0], "M1|胶带|0|0|0|0|0|0|0|2|0.24|0|0|0|0");
}

TEST_F(MovementStatisticsTest, AProductMadeAndUsedAsMaterialHasOneRowWithBoth) {
    db::Connection& c = conn();
    order(c, "JG2403100001", "2024-03-10", "已审核");
    orderLine(c, "JG2403100001", "P4", "胶水%*", 5, 2, 10);
    // P1 is consumed by the first order and made by the second, so two sources must meet in one
    // row: 3 made for 4.5, and 2 × 2 = 4 used.
    material(c, "JG2403100001", "P1", "螺丝", 2, 2);
    order(c, "JG2403110001", "2024-03-11", "已审核");
    orderLine(c, "JG2403110001", "P1", "螺丝", 1.5, 3, 4.5);
    const QStringList t = build();
    ASSERT_EQ(t.size(), 2);
    EXPECT_EQ(t[0], "P1|螺丝|-3|0|0|0|0|3|4.5|4|10|0|0|0|0");   // 4 × 2.5
}

// The name of the row is that of the first source line: receipts before returns, the highest number first.
TEST_F(MovementStatisticsTest, TheNameIsThatOfTheFirstSourceLine) {
    db::Connection& c = conn();
    // The return and the older receipt are inserted before the newer receipt, so neither insertion
    // order nor the name stored for the product, 螺丝, could give the expected answer by chance.
    trade(c, "CT2403010001", "2024-03-01", "采购退货", "已审核", "供A");
    tradeLine(c, "CT2403010001", "P1", "退货名", 1, 1, -1, -1);
    trade(c, "CJ2403010001", "2024-03-01", "采购进货", "已审核", "供A");
    tradeLine(c, "CJ2403010001", "P1", "旧名", 1, 1, 1, 1);
    trade(c, "CJ2403020001", "2024-03-02", "采购进货", "已审核", "供A");
    tradeLine(c, "CJ2403020001", "P1", "新名", 1, 1, 1, 1);
    EXPECT_EQ(build()[0].section('|', 1, 1), "新名");
}

// Materials match on the material's code and name, the other sources on the product's.
TEST_F(MovementStatisticsTest, TheCodeOrNameTextMatchesLiterallyInEachSource) {
    db::Connection& c = conn();
    addCostedProduct("M1", "胶带", 1);
    order(c, "JG2403100001", "2024-03-10", "已审核");
    orderLine(c, "JG2403100001", "P4", "胶水%*", 5, 2, 10);
    material(c, "JG2403100001", "M1", "胶带", 1, 2);
    trade(c, "CJ2403010001", "2024-03-01", "采购进货", "已审核", "供A");
    tradeLine(c, "CJ2403010001", "P1", "螺丝", 1, 1, 1, 1);
    // Rows come back in order of code. As wildcards, "%*" and "*" would match each product instead
    // of P4 alone. Spaces around the text are ignored, and 螺 finds only P1 because P2 has no
    // movement here.
    const std::pair<const char*, QStringList> cases[] = {
        {"m1", {"M1"}},          // the material's code, any case
        {"胶带", {"M1"}},
        {"%*", {"P4"}},          // the product line's name, taken literally
        {" 螺 ", {"P1"}},
        {"*", {"P4"}},
        {"", {"M1", "P1", "P4"}},
        {"无", {}},
    };
    for (const auto& [text, codes] : cases) {
        QStringList got;
        for (const QString& r : build(text)) got << r.section('|', 0, 0);
        EXPECT_EQ(got, codes) << text;
    }
}

// ---- the tab and the printout

TEST_F(MovementStatisticsTest, TheTabBuildsForItsFieldsAndPrintsTheTableUnderTheirDates) {
    db::Connection& c = conn();
    trade(c, "CJ2403010001", "2024-03-01", "采购进货", "已审核", "供A");
    tradeLine(c, "CJ2403010001", "P1", "螺丝", 10, 1, 10, 100);
    tradeLine(c, "CJ2403010001", "P2", "螺母", 1, 1, 4, 4);
    // The steps run while the window is open, so the dataset is checked in the state the buttons
    // leave it in.
    withWindow([&](TdqkccxForm& w) {
        w.DateEdit1->setDateText("2024-03-01");
        w.DateEdit2->setDateText("2024-03-31");
        w.Edit3->setText("螺丝");
        w.BitBtn4->click();
        EXPECT_EQ(productrows::visibleCodes(dm().ADODS_spbdtj), QStringList{"P1"});
        w.Edit3->clear();
        w.BitBtn4->click();
        EXPECT_EQ(productrows::visibleCodes(dm().ADODS_spbdtj), (QStringList{"P1", "P2"}));
        // The table still covers the period up to 03-31, since no build follows this change; only
        // the heading takes the new date.
        w.DateEdit2->setDateText("2024-03-15");   // printed under the fields as they read now
        w.SpeedButton11->click();
        const auto doc = forms::get<TspbdtjreportForm>().QuickRep1.render();
        // Stops the test here if the page count is wrong, before the first page is taken from the
        // list.
        ASSERT_EQ(doc->pageCount(), 1);
        const report::Page& page = doc->pages[0];
        EXPECT_GT(page.sizeMm.width(), page.sizeMm.height());   // landscape
        EXPECT_EQ(page.textsOf("QRLabel1"), QStringList{"商品变动情况"});
        EXPECT_EQ(page.textsOf("QRLabel2"), QStringList{"查询日期：2024-03-01 至 2024-03-15"});
        for (const char* group : {"商品信息", "商品进货统计", "生产加工统计", "商品销售统计"})
            EXPECT_TRUE(page.hasText(group)) << group;
        EXPECT_EQ(page.textsOf("QRDBText1"), (QStringList{"P1", "P2"}));
        // The record count and the sums below cover both products, because the last build ran with
        // the text cleared: 10 + 4 = 14 pieces and 100 + 4 = 104 in amount.
        EXPECT_EQ(page.textsOf("QRLabel14"), QStringList{"记录数：2"});
        EXPECT_EQ(page.textsOf("QRExpr1"), QStringList{"-3"});    // 库存数量 -3 + 0
        EXPECT_EQ(page.textsOf("QRExpr2"), QStringList{"14"});    // 进货数量
        EXPECT_EQ(page.textsOf("QRExpr5"), QStringList{"104"});   // 进货金额
    });
}

}  // namespace
