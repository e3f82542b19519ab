/*
 * Renders sale documents straight to report pages, with no window open, and checks the printed
 * items by name. For a stored sale, the header is read from the tables and turned into a
 * SalePrintout, the lines come from a dataset opened for the same number, and RenderSaleDocument
 * joins the two. The last test skips the tables and passes a SalePrintout filled by hand with an
 * empty line dataset.
 */
#include <gtest/gtest.h>

#include "data/korvexsDM.h"
#include "data/tradedoc.h"
#include "harness/schemadb.h"
#include "sales/spxsreport.h"

namespace {

class SaleReportTest : public SchemaDbTest {
protected:
    // The base class must go first, since it prepares the database these statements write to. The
    // firm's details are printed as the seller, the customer's as the buyer.
    void SetUp() override {
        SchemaDbTest::SetUp();
        conn().exec("update [用户信息] set [用户名称]='示例贸易公司',[联系电话]='010-1234',[联系地址]='北京路1号'");
        conn().exec("insert into [客户] ([客户名称],[联系电话],[我方应收金额],[联系地址]) values('乙客户','021-9',0,'上海路3号')");
    }

    // A stored sale of two lines through the contract every re-print uses.
    std::shared_ptr<const report::Document> renderStored(double debt, double discount, const QString& customer) {
        // Debt and discount are stored just as passed in. They need not add up to the 20 between
        // due and received, so each test can choose the note it wants.
        conn().exec("insert into [单据汇总] ([单据号],[开单日期],[状态],[客户名称],[仓库名称],[应付金额],[实付金额],"
                    "[欠款金额],[优惠金额],[经办人],[操作员],[备注],[业务类型],[客户对象]) values('XS2403050001',"
                    "'2024-03-05','已审核',:k,'主仓库',123.45,103.45,:d,:y,'张三','王五','月初','商品销售',2)",
                    {{"k", customer}, {"d", debt}, {"y", discount}});
        // P02 is inserted before P01 on purpose, so that the printed order shows the sorting by
        // code. Its amount is 0.5 × 0.9 × 100 = 45.
        conn().exec("insert into [单据明细] ([单据号],[商品编号],[商品名称],[单位],[规格型号],[颜色],[单价],[折扣率],"
                    "[数量],[总金额]) values ('XS2403050001','P02','螺丝','个','M4','黑',0.5,0.9,100,45),"
                    "('XS2403050001','P01','螺母','个','M4','白',2.45,1,32,78.45)");
        auto& lines = korvexsDMForm().ADOQ_djmxdjh;
        // The dataset is shared and may still be open for another sale. The number takes effect
        // only when it is opened again.
        lines.close();
        lines.param("djh", "XS2403050001").open();
        return RenderSaleDocument(SalePrintoutOf(ReadTradeHeader(conn(), "XS2403050001")), lines);
    }

    static QString one(const report::Page& page, const char* item) {
        const QStringList t = page.textsOf(QString::fromUtf8(item));
        if (t.isEmpty()) return {};   // an empty label draws nothing
        return t.size() == 1 ? t.front() : QStringLiteral("<%1 texts>").arg(t.size());
    }
};

TEST_F(SaleReportTest, AStoredSalePrintsItsHeadingBuyerFirmLinesWithDiscountSumsAndCapitals) {
    const auto doc = renderStored(12.5, 3, "乙客户");
    ASSERT_EQ(doc->pageCount(), 1);
    const report::Page& page = doc->pages[0];
    EXPECT_EQ(one(page, "QRLabel1"), "商品销售单");
    EXPECT_EQ(one(page, "QRLabel23"), "XS2403050001");
    EXPECT_EQ(one(page, "QRLabel24"), "主仓库");
    EXPECT_EQ(one(page, "QRLabel25"), "张三");
    EXPECT_EQ(one(page, "QRLabel26"), "2024-03-05");
    EXPECT_EQ(one(page, "QRLabel6"), "购货");
    EXPECT_EQ(one(page, "QRLabel27"), "乙客户");
    // Phone and address are looked up in the customer table by name, as the stored sale holds
    // neither.
    EXPECT_EQ(one(page, "QRLabel28"), "021-9");
    EXPECT_EQ(one(page, "QRLabel29"), "上海路3号");
    EXPECT_EQ(one(page, "QRLabel30"), "此单欠款金额：12.5000元");   // the debt note wins over the discount
    EXPECT_EQ(one(page, "QRLabel60"), "销货");
    EXPECT_EQ(one(page, "QRLabel50"), "示例贸易公司");
    EXPECT_EQ(one(page, "QRLabel51"), "010-1234");
    EXPECT_EQ(one(page, "QRLabel52"), "北京路1号");
    EXPECT_EQ(page.textsOf("QRDBText1"), (QStringList{"P01", "P02"}));   // by product code
    EXPECT_EQ(page.textsOf("QRDBText9"), (QStringList{"1", "0.9"}));
    EXPECT_EQ(page.textsOf("QRDBText8"), (QStringList{"78.45", "45"}));
    EXPECT_TRUE(page.hasText("折扣"));
    EXPECT_TRUE(page.hasText("汇总合计"));
    // The quantities 100 + 32, and below them the amounts 45 + 78.45.
    EXPECT_EQ(one(page, "QRExpr2"), "132");
    EXPECT_EQ(one(page, "QRExpr1"), "123.45");
    EXPECT_EQ(one(page, "QRLabel31"), "壹佰贰拾叁元肆角伍分");
    // 103.45 has no tens digit, so the capitals need a 零 between the hundreds and the units.
    EXPECT_EQ(one(page, "QRLabel32"), "壹佰零叁元肆角伍分");
    EXPECT_EQ(one(page, "QRLabel33"), "王五");
    EXPECT_EQ(one(page, "QRLabel40"), "月初");
}

// The name is stored in the sale and still prints after the customer is gone, while the looked-up
// phone and address stay blank. With a debt of 0, the note falls back to the discount.
TEST_F(SaleReportTest, TheNoteShowsTheDiscountWithoutDebtAndTheDeletedCustomerPrintsBlank) {
    const auto doc = renderStored(0, 20, "已删除客户");
    const report::Page& page = doc->pages[0];
    EXPECT_EQ(one(page, "QRLabel30"), "此单优惠金额：20.0000元");
    EXPECT_EQ(one(page, "QRLabel27"), "已删除客户");
    EXPECT_EQ(one(page, "QRLabel28"), "");
    EXPECT_EQ(one(page, "QRLabel29"), "");
}

// The amounts keep their defaults, so the capitals must read 零元整, and with neither debt nor
// discount no note is printed.
TEST_F(SaleReportTest, ASaleWithoutLinesPrintsItsHeadingAndZeroSums) {
    auto& lines = korvexsDMForm().ADODS_tmpxsd;
    lines.close();
    lines.open();
    SalePrintout p;
    p.number = "XS2403050002";
    p.customer = "乙客户";
    const auto doc = RenderSaleDocument(p, lines);
    ASSERT_EQ(doc->pageCount(), 1);
    const report::Page& page = doc->pages[0];
    EXPECT_EQ(one(page, "QRLabel23"), "XS2403050002");
    EXPECT_TRUE(page.textsOf("QRDBText1").isEmpty());
    EXPECT_EQ(one(page, "QRExpr1"), "0");
    EXPECT_EQ(one(page, "QRLabel31"), "零元整");
    EXPECT_EQ(one(page, "QRLabel30"), "");
}

}  // namespace
