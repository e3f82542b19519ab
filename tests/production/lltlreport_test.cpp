/*
 * Renders the movement slip, without any window, from a slip header and the working lines, and
 * compares the texts on the resulting page. One renderer serves requisitions and transfers, and
 * the kind in the header decides its captions. The lines come from an open dataset that the
 * fixture fills, so it must be refreshed whenever a test changes the table.
 */
#include <gtest/gtest.h>

#include "app/userinfo.h"
#include "data/korvexsDM.h"
#include "data/workingtables.h"
#include "harness/schemadb.h"
#include "production/lltlreport.h"

namespace {

class MovementSlipTest : public SchemaDbTest {
protected:
    // The rows are written before the dataset opens, so the opening already reads them.
    void SetUp() override {
        SchemaDbTest::SetUp();
        for (const auto& [code, quantity] : {std::pair{"P1", 2.0}, std::pair{"P2", 1.5}})
            AppendWorkingRow(conn(), WorkingTable::LoanLines,
                             {{"商品编号", code}, {"商品名称", "螺丝"}, {"单位", "个"}, {"数量", quantity}});
        korvexsDMForm().ADODS_tmpjhd.open();
    }
    // The data module outlives the test, so its dataset is closed while the database is still
    // there.
    void TearDown() override {
        korvexsDMForm().ADODS_tmpjhd.close();
        SchemaDbTest::TearDown();
    }
    // The header is the same for both kinds, so a difference between two pages comes from the
    // kind.
    MovementSlip slip(MovementSlipKind kind) {
        return {kind, "DB2405010001", "主仓库", "二号库", "张三", "2024-05-01", "李四", "补货"};
    }
};

// The one instance keeps the last caller's captions: each kind sets its own on every print, in either order.
TEST_F(MovementSlipTest, EachPrintSetsItsKindsCaptions) {
    struct Case {
        MovementSlipKind kind;
        const char *title, *from, *to, *quantity;
    };
    const Case cases[] = {
        {MovementSlipKind::Requisition, "领料退料单", "领出仓库：", "领入仓库：", "领料数量"},
        {MovementSlipKind::Transfer, "库存调拨单", "调出仓库：", "调入仓库：", "调拨数量"},
        {MovementSlipKind::Requisition, "领料退料单", "领出仓库：", "领入仓库：", "领料数量"},
        {MovementSlipKind::Transfer, "库存调拨单", "调出仓库：", "调入仓库：", "调拨数量"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const auto doc = RenderMovementSlip(slip(c.kind), korvexsDMForm().ADODS_tmpjhd);
        ASSERT_EQ(doc->pageCount(), 1);
        const report::Page& page = doc->pages[0];
        EXPECT_EQ(page.textsOf("QRLabel1"), QStringList{CompanyName() + c.title});
        EXPECT_EQ(page.textsOf("QRLabel2"), QStringList{c.from});
        EXPECT_EQ(page.textsOf("QRLabel3"), QStringList{c.to});
        EXPECT_EQ(page.textsOf("QRLabel18"), QStringList{c.quantity});
        EXPECT_EQ(page.textsOf("QRLabel7"), QStringList{"主仓库"});
        EXPECT_EQ(page.textsOf("QRLabel8"), QStringList{"二号库"});
        EXPECT_EQ(page.textsOf("QRLabel33"), QStringList{"补货"});
        EXPECT_EQ(page.textsOf("QRDBText1"), (QStringList{"P1", "P2"}));
        // The sum of the fixture's quantities, 2 + 1.5.
        EXPECT_EQ(page.textsOf("QRExpr1"), QStringList{"3.5"});
    }
}

TEST_F(MovementSlipTest, ASlipWithoutLinesStillPrints) {
    conn().exec("delete from [临时借货单]");
    // The dataset was opened in SetUp() and would still hold the deleted rows without this.
    korvexsDMForm().ADODS_tmpjhd.refresh();
    const auto doc = RenderMovementSlip(slip(MovementSlipKind::Transfer), korvexsDMForm().ADODS_tmpjhd);
    // With no lines there is still one page, with the total line and the full width of 210 mm.
    ASSERT_EQ(doc->pageCount(), 1);
    EXPECT_TRUE(doc->pages[0].textsOf("QRDBText1").isEmpty());
    EXPECT_TRUE(doc->pages[0].hasText("汇总合计"));
    EXPECT_NEAR(doc->pages[0].sizeMm.width(), 210, 0.5);
}

}  // namespace
