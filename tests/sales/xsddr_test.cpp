/*
 * Imports lines into a sale that already has one and follows them through to the saved document.
 * The import window gets the next line number and the running total from the sales window, and its
 * lines join the working lines that BitBtn3 then saves.
 */
#include "app/sjdr.h"
#include "salesfixture.h"

namespace {

QString fixture(const QString& name) { return QStringLiteral(KORVEXS_SOURCE_DIR) + "/tests/app/fixtures/" + name; }

// The sales window's "数据导入" with tests/app/fixtures/sale.xls: P1 4 × 10 at 0.85 = 34, P2 2.525 × 2 = 5.05.
TEST_F(SalesTest, ImportedLinesFollowTheWorkingLinesAndRaiseTheAmountDue) {
    scriptAddItems({{"P3", "2", "", ""}});   // one line of 10 before the import
    ui.onModal<TsjdrForm>([](TsjdrForm& f) {
        EXPECT_EQ(f.windowTitle(), "销售单导入");
        EXPECT_EQ(f.ImportMode, 2);
        EXPECT_EQ(f.ImportNextLineNo, 2);
        EXPECT_EQ(f.ImportTotal, 10);
        f.BitBtn2->click();
        f.BitBtn1->click();
    });
    ui.nextOpenFile(fixture("sale.xls"));
    scriptState(true);
    ui.expectMessage("单据保存后不能再修改，是否确认保存！\n\n管理员可以在往来帐目中整单删除错误的单据！")
        .answer(ui::Answer::Ok);
    ui.expectMessage("数据保存成功！");
    withSale([](TspxsForm& w) {
        enterLines(w);
        // A disabled button ignores click(), which would leave the import script unused. A failed
        // ASSERT leaves only this lambda, not the test.
        ASSERT_TRUE(w.BitBtn2->isEnabled());
        w.BitBtn2->click();
        auto& lines = korvexsDMForm().ADODS_tmpxsd;
        QStringList got;
        for (lines.first(); !lines.eof(); lines.next())
            got << lines.fieldText("序号") + ":" + lines.fieldText("商品编号") + ":" + lines.fieldText("折扣率") + ":" +
                       lines.fieldText("总金额");
        EXPECT_EQ(got, (QStringList{"1:P3:1:10", "2:P1:0.85:34", "3:P2:1:5.05"}));
        EXPECT_EQ(w.DBGrid1->model()->rowCount(), 3);
        // 10 + 34 + 5.05; such sums are not exact in binary, hence the DOUBLE_EQ.
        EXPECT_DOUBLE_EQ(w.CurrencyEdit1->value(), 49.05);
        EXPECT_DOUBLE_EQ(w.CurrencyEdit2->value(), 49.05);
        w.BitBtn3->click();
    });
    EXPECT_DOUBLE_EQ(header("应付金额").toDouble(), 49.05);
    EXPECT_EQ(number("select [折扣率] from [单据明细] where [商品编号]='P1'"), 0.85);
    EXPECT_EQ(totals("P1"), (Totals{0, 10, 34}));
    // The 49.05 received on top of 1000.
    EXPECT_DOUBLE_EQ(cash(), 1049.05);
}

}  // namespace
