#include "scdfixture.h"

#include "data/workingtables.h"
#include "db/error.h"

namespace {

std::vector<BomLine> billOf(const QString& product) { return ReadBillOfMaterials(product); }

// ---- requirement and cost

TEST_F(ScdTest, WorkedExampleNewLineCostsAndTotal) {
    // One P1 takes 2 of A at 1.5 and 0.5 of B at 3.25. The new-line rule rounds the cost for one
    // product to cents, with halves going to the even cent, so B's 1.625 becomes 1.62.
    const auto needs = MaterialNeeds(conn(), billOf("P1"), 1, NeedRule::NewLine);
    ASSERT_EQ(needs.size(), 2u);
    EXPECT_EQ(needs[0].material, "A");
    EXPECT_DOUBLE_EQ(needs[0].cost, 3);
    EXPECT_DOUBLE_EQ(needs[1].cost, 1.62);   // Round(162.5) is 162
    EXPECT_DOUBLE_EQ(needs[1].need, 0.5);
    EXPECT_DOUBLE_EQ(needs[1].needCost, 1.62);
    EXPECT_EQ(needs[1].warehouse, "二号库");
    // Adds the unrounded costs, 3 + 1.625, so it differs from the sum of the costs in needs, which
    // is 4.62.
    const double unit = UnitProductionCost(conn(), billOf("P1"));
    EXPECT_DOUBLE_EQ(unit, 4.625);
    const LineFigures f = ProductionLineFigures(3, unit);
    EXPECT_DOUBLE_EQ(f.quantity, 3);
    EXPECT_DOUBLE_EQ(f.unitCost, 4.625);
    EXPECT_DOUBLE_EQ(f.total, 13.88);   // Round(1387.5) is 1388
}

TEST_F(ScdTest, ExistingLineAndChangeRules) {
    // This rule keeps B's cost for one product at 1.625 and rounds after multiplying: 1.625 × 3 =
    // 4.875.
    auto needs = MaterialNeeds(conn(), billOf("P1"), 3, NeedRule::ExistingLine);
    EXPECT_DOUBLE_EQ(needs[1].cost, 1.625);
    EXPECT_DOUBLE_EQ(needs[1].need, 1.5);
    EXPECT_DOUBLE_EQ(needs[1].needCost, 4.88);   // Round(487.5) is 488
    EXPECT_DOUBLE_EQ(needs[0].need, 6);
    // Refigures the rows in place; the figures for 3 are replaced, not added to.
    ChangeNeedQuantity(needs, 0.333);
    EXPECT_DOUBLE_EQ(needs[0].need, 0.67);       // Round(66.6)
    EXPECT_DOUBLE_EQ(needs[1].needCost, 0.54);   // 1.625 × 0.333 = 0.541125
    const LineFigures f = ProductionLineFigures(1.23456, 4.6255);
    EXPECT_DOUBLE_EQ(f.quantity, 1.2346);
    EXPECT_DOUBLE_EQ(f.unitCost, 4.626);         // 4.6255 to three places, half to even
    EXPECT_DOUBLE_EQ(f.total, 5.71);             // from the unrounded 1.23456 × 4.6255
}

// The material check of one line: stock A in 主仓库 and B in 二号库 as given, quantity q.
TEST_F(ScdTest, LineMaterialCheckCases) {
    struct Case {
        const char* what;
        std::vector<std::tuple<const char*, const char*, double>> stock;
        double quantity;
        int firstShort;   // -1 none
    };
    // Three P1 need 6 of A from 主仓库 and 1.5 of B from 二号库. firstShort is a position in the bill, 0
    // for A and 1 for B. Stock in a warehouse the bill does not name counts for nothing.
    const Case cases[] = {
        {"need equal to stock passes", {{"A", "主仓库", 6}, {"B", "二号库", 1.5}}, 3, -1},
        {"one over refuses", {{"A", "主仓库", 5.99}, {"B", "二号库", 1.5}}, 3, 0},
        {"stock only in another warehouse", {{"A", "主仓库", 6}, {"B", "主仓库", 100}}, 3, 1},
        {"no stock row", {{"A", "主仓库", 6}}, 3, 1},
        {"negative stock", {{"A", "主仓库", -1}, {"B", "二号库", 9}}, 0.5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, a row left by the case before would hide that this one has none.
        conn().exec("delete from [商品库存]");
        for (const auto& [m, w, q] : c.stock) setStock(m, w, q);
        const auto needs = MaterialNeeds(conn(), billOf("P1"), c.quantity, NeedRule::ExistingLine);
        const auto s = FirstShortMaterial(needs);
        // The 99 below is no position in the bill, so a shortage that goes unnoticed fails the
        // comparison instead of reading an empty optional.
        if (c.firstShort < 0)
            EXPECT_FALSE(s);
        else
            EXPECT_EQ(s.value_or(99), size_t(c.firstShort));
    }
}

TEST_F(ScdTest, ZeroQuantityLineAndEmptyBillNeverRefuse) {
    addProduct("P2", "空架", "成品");
    addLine("P2", "A", "板材", "原材料", 0, "主仓库");
    setStock("A", "主仓库", -5);
    // The need is 10 × 0 = 0 against a stock of -5. Comparing the two alone would call that short,
    // so a need of zero has to pass whatever the stock.
    EXPECT_FALSE(FirstShortMaterial(MaterialNeeds(conn(), billOf("P2"), 10, NeedRule::ExistingLine)));
    EXPECT_TRUE(MaterialNeeds(conn(), billOf("F2"), 10, NeedRule::ExistingLine).empty());
    EXPECT_DOUBLE_EQ(UnitProductionCost(conn(), billOf("F2")), 0);
    EXPECT_DOUBLE_EQ(ProductionLineFigures(10, 0).total, 0);
}

TEST_F(ScdTest, MissingMaterialCostsZero) {
    addProduct("P2", "杂架", "成品");
    addLine("P2", "ZZ", "无", "原材料", 2, "主仓库");
    addLine("P2", "A", "板材", "原材料", 1, "主仓库");
    // ZZ is in the bill but is no known product, so its 2 add nothing and 1 × 1.5 for A remains.
    // Costing puts up with such a bill; saving an order with one is refused, as a test further
    // down checks.
    EXPECT_DOUBLE_EQ(UnitProductionCost(conn(), billOf("P2")), 1.5);
}

TEST_F(ScdTest, NeedsWrittenToScratchTableByPosition) {
    WriteMaterialNeeds(conn(), MaterialNeeds(conn(), billOf("P1"), 1, NeedRule::NewLine));
    const auto rows = ReadWorkingRows(conn(), WorkingTable::MaterialNeeds);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1]["配料编号"].toString(), "B");
    EXPECT_DOUBLE_EQ(rows[1]["成本"].toDouble(), 1.62);
    EXPECT_EQ(rows[1]["仓库"].toString(), "二号库");
}

// ---- save and posting

TEST_F(ScdTest, PendingSaveStoresLinesMaterialsAndHeaderWithoutPosting) {
    setStock("A", "主仓库", 100);
    const QString number = SaveProductionOrder(conn(), header(false), {line("P1", 3), line("F2", 1, 0)});
    // JG, the order date as two digits each for year, month and day, then a serial of four digits.
    EXPECT_EQ(number, "JG2603010001");
    EXPECT_EQ(count("select count(*) from [生产单明细] where [单据号]='JG2603010001'"), 2);
    const auto h = conn().readRow("select [状态],[说明],[仓库名称],[总数量],[总成本],[经办人],[备注] from [生产单]");
    ASSERT_TRUE(h);
    EXPECT_EQ((*h)[0].toString(), "待审核");
    EXPECT_EQ((*h)[1].toString(), "生产增加");
    // 3 + 1 pieces; the cost is 13.88 for P1, as F2 is entered at 0.
    EXPECT_DOUBLE_EQ((*h)[3].toDouble(), 4);
    EXPECT_DOUBLE_EQ((*h)[4].toDouble(), 13.88);
    EXPECT_EQ((*h)[6].toString(), "备注");
    // the material rows carry their own line's 编号, copied from the bill in table order
    const auto firstLine = conn().scalar("select [编号] from [生产单明细] where [商品编号]='P1'").toLongLong();
    const auto stored = StoredMaterialLines(conn(), firstLine);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].material, "A");
    EXPECT_EQ(stored[1].warehouse, "二号库");
    // It does not matter which row comes first: F2 has no materials, so both belong to the P1 line
    // of 3.
    EXPECT_DOUBLE_EQ(conn().scalar("select [生产数量] from [生产单配料明细] limit 1").toDouble(), 3);
    EXPECT_EQ(stock("A", "主仓库"), "100@0");
    EXPECT_EQ(stock("P1", "主仓库"), "none");
    EXPECT_DOUBLE_EQ(total("P1"), 0);
}

TEST_F(ScdTest, AuditedSavePostsProductsAndMaterials) {
    setStock("A", "主仓库", 10);
    setStock("B", "二号库", 2);
    setStock("P1", "主仓库", 1);
    SaveProductionOrder(conn(), header(true), {line("P1", 3)});
    // P1 goes from 1 to 4 and its existing row keeps the cost of 0. A falls by 3 × 2 and B by 3 ×
    // 0.5.
    EXPECT_EQ(stock("P1", "主仓库"), "4@0");
    EXPECT_EQ(stock("A", "主仓库"), "4@0");
    EXPECT_EQ(stock("B", "二号库"), "0.5@0");
    EXPECT_DOUBLE_EQ(total("P1"), 4);
    EXPECT_DOUBLE_EQ(total("A"), 4);
    EXPECT_DOUBLE_EQ(total("B"), 0.5);
    EXPECT_EQ(conn().scalar("select [状态] from [生产单]").toString(), "已审核");
    // a new product row takes the unit production cost; costs stay as they were
    SaveProductionOrder(conn(), {"2026-03-01", "二号库", "张三", "超级用户", "", true}, {line("P1", 1)});
    EXPECT_EQ(stock("P1", "二号库"), "1@4.625");
    EXPECT_DOUBLE_EQ(conn().scalar("select [成本价] from [商品信息] where [商品编号]='A'").toDouble(), 1.5);
}

TEST_F(ScdTest, SameProductOnTwoLinesPostsTwiceEachWithItsMaterials) {
    setStock("A", "主仓库", 4);
    setStock("B", "二号库", 1);
    // The lines are not merged: each stores its own two material rows, tied to it by 上级编号.
    // Together they use up the 4 of A and the 1 of B exactly.
    SaveProductionOrder(conn(), header(true), {line("P1", 1), line("P1", 1)});
    EXPECT_EQ(count("select count(*) from [生产单配料明细]"), 4);
    EXPECT_EQ(count("select count(distinct [上级编号]) from [生产单配料明细]"), 2);
    EXPECT_EQ(stock("P1", "主仓库"), "2@4.625");
    EXPECT_EQ(stock("A", "主仓库"), "0@0");
}

TEST_F(ScdTest, MaterialFromTheReceivingWarehouseAndNewRows) {
    // P1 takes A from 主仓库, where it is also received; B has no stock row in 二号库 yet
    addProduct("P4", "盒", "成品");
    addLine("P4", "A", "板材", "原材料", 1, "主仓库");
    addLine("P4", "B", "胶水", "原材料", 0, "二号库");
    setStock("A", "主仓库", 5);
    // B is needed at 0 and has no stock row. That does not refuse the save, and posting still
    // creates the row.
    SaveProductionOrder(conn(), header(true), {line("P4", 2, 1.5)});
    EXPECT_EQ(stock("P4", "主仓库"), "2@1.5");
    EXPECT_EQ(stock("A", "主仓库"), "3@0");
    EXPECT_EQ(stock("B", "二号库"), "0@0") << "a row of its own, 期初库存 0";
    EXPECT_DOUBLE_EQ(total("P4"), 2);
    EXPECT_DOUBLE_EQ(total("A"), 3);
}

TEST_F(ScdTest, JointlyShortLinesRefuseTheWholeSave) {
    setStock("A", "主仓库", 3);   // each line needs 2: together 4
    setStock("B", "二号库", 9);
    // With 3 of A either line would pass alone, so the check has to count what the line before has
    // used. The refusal must name the material and its warehouse and leave nothing in the three
    // order tables, not even the first line.
    try {
        SaveProductionOrder(conn(), header(true), {line("P1", 1), line("P1", 1)});
        FAIL() << "saved";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.text().contains("A")) << e.text().toStdString();
        EXPECT_TRUE(e.text().contains("主仓库"));
    }
    EXPECT_EQ(count("select count(*) from [生产单]"), 0);
    EXPECT_EQ(count("select count(*) from [生产单明细]"), 0);
    EXPECT_EQ(count("select count(*) from [生产单配料明细]"), 0);
    EXPECT_EQ(stock("A", "主仓库"), "3@0");
    // the same lines pending are stored: nothing moves until the audit
    EXPECT_NO_THROW(SaveProductionOrder(conn(), header(false), {line("P1", 1), line("P1", 1)}));
}

TEST_F(ScdTest, MaterialMadeEarlierInTheOrderCountsInLineOrder) {
    // S1 needs R1 from 主仓库; P3 consumes S1 made on the line before it
    addProduct("P3", "柜", "成品");
    addLine("P3", "S1", "桌腿", "半成品", 2, "主仓库");
    setStock("R1", "主仓库", 2);
    // S1 starts without stock: the first line makes 2 from the 2 of R1, and the second uses both.
    // Checking the lines against the stock as it was before the save would refuse this order.
    SaveProductionOrder(conn(), header(true), {line("S1", 2, 0), line("P3", 1, 0)});
    EXPECT_EQ(stock("S1", "主仓库"), "0@0");
    // products first: the audit of a pending order
    const std::vector<ProductionPosting> order = {{"P3", "主仓库", 1, 0, {{"S1", "主仓库", 2}}},
                                                  {"S1", "主仓库", 2, 0, {{"R1", "主仓库", 1}}}};
    // The save used up R1, and without new stock it would be short in either order. P3 now stands
    // first: line by line it finds no S1, while posting products first brings in the 2 it needs.
    setStock("R1", "主仓库", 2);
    EXPECT_TRUE(CheckOrderMaterials(conn(), order, PostingOrder::LineByLine));
    EXPECT_FALSE(CheckOrderMaterials(conn(), order, PostingOrder::ProductsFirst));
}

TEST_F(ScdTest, MissingProductOrMaterialRefusesTheSave) {
    addProduct("P2", "缺料架", "成品");
    addLine("P2", "GONE", "旧料", "原材料", 1, "主仓库");
    // In the first case the bad line stands second, so the count of 0 also shows that the good
    // line before it is not kept. Pending orders are refused as well, although they move no stock.
    for (const auto& lines : {std::vector<ProductionLine>{line("P1", 1, 0), line("NOPE", 1)},
                              std::vector<ProductionLine>{line("P2", 1, 0)}}) {
        EXPECT_THROW(SaveProductionOrder(conn(), header(false), lines), db::Error);
        EXPECT_EQ(count("select count(*) from [生产单明细]"), 0);
    }
}

TEST_F(ScdTest, SerialsRunAcrossStatesPerDate) {
    setStock("A", "主仓库", 100);
    setStock("B", "二号库", 100);
    // Pending and audited orders share one run of serials for each order date, so 2 March starts
    // again at 0001.
    EXPECT_EQ(SaveProductionOrder(conn(), header(false), {line("P1", 1)}), "JG2603010001");
    EXPECT_EQ(SaveProductionOrder(conn(), header(true), {line("P1", 1)}), "JG2603010002");
    EXPECT_EQ(SaveProductionOrder(conn(), header(true, "2026-03-02"), {line("P1", 1)}), "JG2603020001");
}

}  // namespace
