/*
 * Tests reading, storing and looking up bills of materials directly against the database, without
 * a window. The fixture stores F1's lines as R2 then R1, so stored order and order by material
 * code can be told apart.
 */
#include "bomfixture.h"
#include "production/bom.h"

namespace {

QStringList described(const std::vector<BomLine>& lines) {
    QStringList out;
    for (const BomLine& l : lines)
        out << l.material + "/" + l.name + "/" + l.kind + "×" + QString::number(l.quantity) + "@" + l.warehouse;
    return out;
}

TEST_F(BomTest, ABillReadsInStoredOrderOrByMaterialCode) {
    EXPECT_EQ(described(ReadBillOfMaterials("F1")),
              (QStringList{"R2/螺钉/原材料×2@主仓库", "R1/木板/原材料×0.5@二号库"}));
    EXPECT_EQ(described(ReadBillOfMaterials("F1", BomOrder::Material)),
              (QStringList{"R1/木板/原材料×0.5@二号库", "R2/螺钉/原材料×2@主仓库"}));
    EXPECT_TRUE(ReadBillOfMaterials("F2").empty());
}

TEST_F(BomTest, StoringABillReplacesOnlyThatProductsLines) {
    StoreBillOfMaterials("F1", {{"S1", "桌腿", "半成品", 4, "主仓库"}, {"R2", "螺钉", "原材料", 16, "二号库"}});
    EXPECT_EQ(bill("F1"), (QStringList{"S1×4@主仓库", "R2×16@二号库"}));
    EXPECT_EQ(bill("S1"), QStringList{"R1×1@主仓库"});
    // An empty list is a valid bill: it removes the product's lines and adds none.
    StoreBillOfMaterials("F1", {});
    EXPECT_TRUE(bill("F1").isEmpty());
}

TEST_F(BomTest, TheDeleteRuleIgnoresOnlyTheProductsOwnBill) {
    // With this line S1 is a material of itself, so a lookup that counted a product's own bill
    // would report it.
    addLine("S1", "S1", "桌腿", "半成品", 1, "主仓库");
    EXPECT_EQ(FindBomProductReference("F1"), "");    // a product with a bill, used nowhere
    EXPECT_EQ(FindBomProductReference("S1"), "");    // a material of its own bill only
    EXPECT_EQ(FindBomProductReference("R1"), "产品配料");
    EXPECT_EQ(FindBomProductReference("r2"), "产品配料");   // codes compare as text does
    conn().exec("insert into [盘点商品] ([商品编号]) values('F2')");
    EXPECT_EQ(FindBomProductReference("F2"), "盘点商品");
}

}  // namespace
