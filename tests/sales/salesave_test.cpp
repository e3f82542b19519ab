/*
 * Calls SaveSale directly, with no window in between, on a database holding one product and one
 * working line. Both tests start from the same SaleEntry, change one field of it and pass the
 * lines as read back from the working table. One save goes through under a number given to it; the
 * other throws and must leave the tables as they were.
 */
#include <gtest/gtest.h>

#include "data/korvexsDM.h"
#include "data/tradedoc.h"
#include "db/error.h"
#include "harness/schemadb.h"
#include "sales/salesave.h"

namespace {

// SaveSale is what the retail, pending-sales and loan windows store a sale through.
class SaveSaleTest : public SchemaDbTest {
protected:
    void SetUp() override {
        SchemaDbTest::SetUp();
        conn().exec("insert into [商品信息] ([商品编号],[商品名称],[库存数量],[销售总数],[销售总额]) values('P1','螺丝',5,0,0)");
        // The line's own arithmetic agrees with entry(): 10 × 3 × 0.85 = 25.5, the due and the
        // received there.
        AppendWorkingLine(conn(), WorkingTable::SaleLines, {0, "螺丝", "个", "", "", 10, 3, 25.5, "P1", 0.85});
    }
    SaleEntry entry() {
        SaleEntry e;
        e.date = "2009-03-01";
        e.audited = true;
        e.customer = "普通客户";
        e.warehouse = "主仓库";
        e.due = 25.5;
        e.received = 25.5;
        e.handler = "张三";
        e.operatorName = "超级用户";
        return e;
    }
};

TEST_F(SaveSaleTest, AGivenNumberIsUsedAsItIsAndTheLinesKeepTheirRate) {
    SaleEntry e = entry();
    e.number = "XS0903010007";   // a resumed held sale keeps its own number
    EXPECT_EQ(SaveSale(conn(), e, ReadWorkingLines(conn(), WorkingTable::SaleLines)), "XS0903010007");
    // The number was given, so none is drawn and the table of numbers stays empty.
    EXPECT_EQ(conn().scalar("select count(*) from [销售单号]").toInt(), 0);
    const auto lines = ReadTradeLines(conn(), "XS0903010007");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].discountRate, 0.85);
    EXPECT_EQ(lines[0].amount, 25.5);
    // 5 in stock less the 3 sold.
    EXPECT_EQ(conn().scalar("select [库存数量] from [商品信息]").toDouble(), 2);
}

TEST_F(SaveSaleTest, AnAuditedSaleToAnUnknownCustomerWritesNothing) {
    SaleEntry e = entry();
    e.customer = "无此客户";
    EXPECT_THROW(SaveSale(conn(), e, ReadWorkingLines(conn(), WorkingTable::SaleLines)), db::Error);
    // The bare "where 1" lets the cash table's extra condition be appended, so cash rows of other
    // kinds are not counted.
    for (const char* table : {"单据汇总", "单据明细", "销售单号", "现金银行明细"})
        EXPECT_EQ(conn().scalar(QStringLiteral("select count(*) from [%1] where 1").arg(table) +
                                (QString::fromUtf8(table) == "现金银行明细" ? " and [单据类型]='商品销售'" : ""))
                      .toInt(),
                  0)
            << table;
    EXPECT_EQ(conn().scalar("select [库存数量] from [商品信息]").toDouble(), 5);
}

}  // namespace
