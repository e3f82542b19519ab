// The sales query's detail view, its lines following the period's sales put in number order first,
// against the one statement that sorted every line by number: the same rows, in the same order, with the
// same values, over ties, letter case, a product gone, the kinds left out and the period's ends.
#include <gtest/gtest.h>

#include "harness/purchaserows.h"
#include "harness/schemadb.h"

namespace {

const QString kSortedInSql = QStringLiteral(
    "select [开单日期] as [销售日期],[单据明细].[单据号],[原始单号],[单据明细].[商品编号],[单据明细].[商品名称],"
    "([单价]*[折扣率]) as [单价],[数量],[总金额],([总金额]-[数量]*[成本价]) as [利润],[单据明细].[单位],"
    "[单据明细].[规格型号],[单据明细].[颜色],[仓库名称] as [仓库],[经办人],[客户名称] "
    "from [单据明细],[单据汇总],[商品信息] where [单据明细].[单据号]=[单据汇总].[单据号] "
    "and [单据明细].[商品编号]=[商品信息].[商品编号] and [开单日期]>=:time1 and [开单日期]<=:time2 and "
    "[状态]='已审核' and [业务类型]='商品销售' order by [单据明细].[单据号] DESC");

class SaleLinesTest : public harness::SchemaDbTest {
protected:
    void SetUp() override {
        SchemaDbTest::SetUp();
        using namespace purchaserows;
        addProduct(conn(), "P1", "螺丝", 30, 6);
        addProduct(conn(), "P2", "螺母", 12, 2.5);
        addProduct(conn(), "Ä3", "垫片", 5, 1);
        // the period's first day: ties in code, name, quantity and amount, apart only in price and colour
        header("XS2403010001", "2024-03-01", "甲客户");
        line("XS2403010001", "P1", 10, 0.5, 1, 5, "红");
        line("XS2403010001", "P1", 5, 1, 1, 5, "蓝");
        line("XS2403010001", "P2", 3, 1, 2, 6, "");
        // its lines stored with the number in another letter case; a product no longer listed
        header("XS2403150001", "2024-03-15", "乙客户");
        line("xs2403150001", "P2", 3, 0.9, 4, 10.8, "");
        line("XS2403150001", "Z9", 1, 1, 1, 1, "");
        // a retail sale: its number sorts apart from the others by letter case alone; codes in another
        // letter case: an ASCII one finds its product, one beyond ASCII does not
        header("ls2403200001", "2024-03-20", "零售客户");
        line("ls2403200001", "P1", 8, 1, 1, 8, "");
        line("ls2403200001", "p2", 4, 1, 1, 4, "");
        line("ls2403200001", "ä3", 2, 1, 1, 2, "");
        line("ls2403200001", "Ä3", 2, 1, 3, 6, "");
        // the last day
        header("XS2403310001", "2024-03-31", "甲客户");
        line("XS2403310001", "P1", 9, 1, 2, 18, "红");
        line("XS2403310001", "P1", 9, 1, 2, 18, "红");
        // never listed: outside the period, pending, held, a return
        header("XS2402290001", "2024-02-29", "甲客户");
        line("XS2402290001", "P1", 1, 1, 1, 1, "");
        header("XS2404010001", "2024-04-01", "甲客户");
        line("XS2404010001", "P1", 1, 1, 1, 1, "");
        header("XS2403100001", "2024-03-10", "甲客户", "待审核");
        line("XS2403100001", "P1", 1, 1, 1, 1, "");
        header("XS2403110001", "2024-03-11", "甲客户", "");
        line("XS2403110001", "P1", 1, 1, 1, 1, "");
        header("XT2403120001", "2024-03-12", "甲客户", "已审核", "销售退货");
        line("XT2403120001", "P1", 10, 1, -1, -10, "");
    }

    void header(const QString& number, const QString& date, const QString& customer, const QString& state = "已审核",
                const QString& kind = "商品销售") {
        const QString origin = "O" + number;
        conn().exec("insert into [单据汇总] ([单据号],[开单日期],[状态],[客户名称],[仓库名称],[经办人],[原始单号],[业务类型],"
                    "[退货],[客户对象]) values(:n,:d,:s,:c,'主仓库','张三',:o,:k,0,2)",
                    {{"n", number}, {"d", date}, {"s", state}, {"c", customer}, {"o", origin}, {"k", kind}});
    }

    void line(const QString& number, const QString& code, double price, double rate, double qty, double amount,
              const QString& colour) {
        conn().exec("insert into [单据明细] ([单据号],[商品编号],[商品名称],[规格型号],[颜色],[单位],[单价],[折扣率],[数量],"
                    "[总金额]) values(:n,:c,'名称','规格',:col,'个',:p,:r,:q,:a)",
                    {{"n", number}, {"c", code}, {"col", colour}, {"p", price}, {"r", rate}, {"q", qty}, {"a", amount}});
    }
};

TEST_F(SaleLinesTest, ListedInTheSalesOrderTheyAreTheRowsTheSortOfEveryLineGave) {
    struct Case {
        const char* what;
        const char* from;
        const char* to;
        QStringList numbers;   // of the rows, in order
    };
    const Case cases[] = {
        {"the month", "2024-03-01", "2024-03-31",
         {"XS2403310001", "XS2403310001", "xs2403150001", "XS2403010001", "XS2403010001", "XS2403010001",
          "ls2403200001", "ls2403200001", "ls2403200001"}},
        {"its first day alone", "2024-03-01", "2024-03-01", {"XS2403010001", "XS2403010001", "XS2403010001"}},
        {"its last day alone", "2024-03-31", "2024-03-31", {"XS2403310001", "XS2403310001"}},
        {"an empty period", "2024-05-01", "2024-05-31", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db::Dataset& listed = dm().ADOQ_xsdmx;
        dm().OpenSaleLines(listed, c.from, c.to);
        db::Dataset sorted(&conn(), kSortedInSql);
        sorted.param("time1", c.from).param("time2", c.to).open();

        QStringList numbers;
        for (listed.first(); !listed.eof(); listed.next()) numbers << listed.fieldText("单据号");
        EXPECT_EQ(numbers, c.numbers);
        ASSERT_EQ(sorted.recordCount(), listed.recordCount());
        ASSERT_EQ(listed.fieldNames(), sorted.fieldNames());
        for (int r = 0; r < sorted.recordCount(); ++r)
            for (int k = 0; k < sorted.fieldCount(); ++k) {
                SCOPED_TRACE(testing::Message() << "row " << r << ", " << sorted.fieldNames()[k].toStdString());
                EXPECT_EQ(listed.kind(r, k), sorted.kind(r, k));
                EXPECT_EQ(listed.value(r, k), sorted.value(r, k))
                    << listed.text(r, k).toStdString() << " against " << sorted.text(r, k).toStdString();
            }
    }
}

TEST_F(SaleLinesTest, TheProfitIsAtThePresentCostAndAnotherPeriodReplacesTheRows) {
    auto& d = dm().ADOQ_xsdmx;
    dm().OpenSaleLines(d, "2024-03-15", "2024-03-15");
    ASSERT_EQ(d.recordCount(), 1);   // the gone product's line is not listed
    EXPECT_NEAR(d.fieldNumber("单价"), 2.7, 1e-9);
    EXPECT_NEAR(d.fieldNumber("利润"), 0.8, 1e-9);   // 10.8 − 4 × 2.5
    EXPECT_EQ(d.fieldText("原始单号"), "OXS2403150001");
    conn().exec("update [商品信息] set [成本价]=2 where [商品编号]='P2'");
    dm().OpenSaleLines(d, "2024-03-15", "2024-03-15");
    EXPECT_NEAR(d.fieldNumber("利润"), 2.8, 1e-9);
    dm().OpenSaleLines(d, "2024-03-20", "2024-03-20");
    ASSERT_EQ(d.recordCount(), 3);
    EXPECT_EQ(d.fieldText("客户名称"), "零售客户");
    ASSERT_TRUE(d.locate("商品编号", "p2"));
    EXPECT_NEAR(d.fieldNumber("利润"), 2, 1e-9);   // 4 − 1 × 2, at P2's cost as it now stands
    // a product's cost of none: no profit, the line still listed
    conn().exec("update [商品信息] set [成本价]=null where [商品编号]='Ä3'");
    dm().OpenSaleLines(d, "2024-03-20", "2024-03-20");
    ASSERT_TRUE(d.locate("商品编号", "Ä3"));
    EXPECT_TRUE(d.field("利润").isNull());
}

}  // namespace
