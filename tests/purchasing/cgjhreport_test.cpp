/*
 * Renders trade documents to pages in memory and checks the texts of their named items, the paper,
 * the rules and the page breaks. The heading values come from a TradePrintout and the lines from
 * the working table through ADODS_tmpdj, while phone and address are found in the database for the
 * firm and for the party named. The tests start from one sample receipt and alter the fields they
 * are about. The last test needs no database and checks only the wording of the note.
 */
#include <gtest/gtest.h>

#include "harness/purchaserows.h"
#include "harness/schemadb.h"
#include "purchasing/cgjhreport.h"

namespace {

using purchaserows::addWorkingLine;

class TradeReportTest : public SchemaDbTest {
protected:
    void SetUp() override {
        SchemaDbTest::SetUp();
        // This updates without a where clause, so it relies on the firm's row being there already
        // in a fresh schema.
        conn().exec("update [用户信息] set [用户名称]='示例贸易公司',[联系电话]='010-1234',[联系地址]='北京路1号'");
        purchaserows::addSupplier(conn(), "甲供货商", "020-5678", "广州路2号");
        conn().exec("insert into [客户] ([客户名称],[联系电话],[我方应收金额],[联系地址]) values('乙客户','021-9','0','上海路3号')");
    }

    // The kind is left at its default, which prints as a purchase receipt. The figures fit
    // together: 123.45 due less 103.45 paid leaves the 20 told in the note.
    TradePrintout receipt() {
        TradePrintout p;
        p.number = "CJ2403050001";
        p.warehouse = "主仓库";
        p.handler = "张三";
        p.date = "2024-03-05";
        p.party = "甲供货商";
        p.note = TradeDocumentNote(20, 0);
        p.due = 123.45;
        p.paid = 103.45;
        p.operatorName = "超级用户";
        p.remark = "月初进货";
        return p;
    }

    // The dataset is closed and opened again so that it reads the lines the test has just inserted
    // through the connection.
    std::shared_ptr<const report::Document> render(const TradePrintout& p) {
        dm().ADODS_tmpdj.close();
        dm().ADODS_tmpdj.open();
        return RenderTradeDocument(p, dm().ADODS_tmpdj);
    }

    // An item printed twice or not at all comes back as a marker such as "<2 texts>" or "<0
    // texts>", so a failed comparison shows the count and an extra copy can't go unnoticed.
    static QString one(const report::Page& page, const char* item) {
        const QStringList t = page.textsOf(QString::fromUtf8(item));
        return t.size() == 1 ? t.front() : QStringLiteral("<%1 texts>").arg(t.size());
    }
};

TEST_F(TradeReportTest, AReceiptOfThreeLinesPrintsItsHeadingPartiesLinesSumsAndCapitals) {
    // P02 stands before P01 so that sorting by code would show. The amounts add up to 123.45, and
    // the third is 48.95 although 1.225 × 40 is 49, so the print has to take the stored amount and
    // not multiply again.
    addWorkingLine(conn(), 1, "P02", "螺丝", 0.5, 100, 50);
    addWorkingLine(conn(), 2, "P01", "螺母", 2.45, 10, 24.5);
    addWorkingLine(conn(), 3, "P03", "垫片", 1.225, 40, 48.95);
    const auto doc = render(receipt());
    ASSERT_EQ(doc->pageCount(), 1);
    const report::Page& page = doc->pages[0];

    EXPECT_EQ(one(page, "QRLabel1"), "采购进货单");
    EXPECT_EQ(one(page, "QRLabel23"), "CJ2403050001");
    EXPECT_EQ(one(page, "QRLabel24"), "主仓库");
    EXPECT_EQ(one(page, "QRLabel25"), "张三");
    EXPECT_EQ(one(page, "QRLabel26"), "2024-03-05");
    // the firm buys (upper block), the supplier sells (lower block)
    EXPECT_EQ(one(page, "QRLabel6"), "购货");
    EXPECT_EQ(one(page, "QRLabel27"), "示例贸易公司");
    EXPECT_EQ(one(page, "QRLabel28"), "010-1234");
    EXPECT_EQ(one(page, "QRLabel29"), "北京路1号");
    EXPECT_EQ(one(page, "QRLabel51"), "销货");
    EXPECT_EQ(one(page, "QRLabel41"), "甲供货商");
    EXPECT_EQ(one(page, "QRLabel42"), "020-5678");
    EXPECT_EQ(one(page, "QRLabel43"), "广州路2号");
    EXPECT_EQ(one(page, "QRLabel44"), "此单欠款金额：20.0000元");
    // value(0) gives an empty string for an empty list too, so this holds whether the item is
    // missing or printed blank.
    EXPECT_TRUE(page.textsOf("QRLabel30").value(0).isEmpty());
    // lines in stored order, every column under its heading
    EXPECT_EQ(page.textsOf("QRDBText1"), (QStringList{"P02", "P01", "P03"}));
    EXPECT_EQ(page.textsOf("QRDBText2"), (QStringList{"螺丝", "螺母", "垫片"}));
    EXPECT_EQ(page.textsOf("QRDBText6"), (QStringList{"0.5", "2.45", "1.225"}));
    EXPECT_EQ(page.textsOf("QRDBText8"), (QStringList{"50", "24.5", "48.95"}));
    EXPECT_TRUE(page.hasText("汇总合计"));
    // 100 + 10 + 40 pieces.
    EXPECT_EQ(one(page, "QRExpr2"), "150");
    EXPECT_EQ(one(page, "QRExpr1"), "123.45");
    EXPECT_EQ(one(page, "QRLabel20"), "应付金额：");
    EXPECT_EQ(one(page, "QRLabel31"), "壹佰贰拾叁元肆角伍分");
    EXPECT_EQ(one(page, "QRLabel21"), "实付金额：");
    EXPECT_EQ(one(page, "QRLabel32"), "壹佰零叁元肆角伍分");
    EXPECT_EQ(one(page, "QRLabel33"), "超级用户");
    EXPECT_EQ(one(page, "QRLabel40"), "月初进货");
    EXPECT_EQ(doc->paper.pageSizeMm(), QSizeF(210, 297));
    EXPECT_EQ(doc->paper.marginsMm, QMarginsF(10.5, 10, 10.5, 10));
    // the heading's double rule under the title
    bool doubleRule = false;
    for (const auto& l : page.lines) doubleRule |= l.style == report::LineStyle::Double;
    EXPECT_TRUE(doubleRule);
}

TEST_F(TradeReportTest, ADocumentWithoutLinesStillPrintsItsPageWithSumsOfNothing) {
    TradePrintout p = receipt();
    // The printout's amounts are cleared by hand because they don't follow from the lines: the
    // capitals come from these fields, the QRExpr sums from the table.
    p.due = 0;
    p.paid = 0;
    const auto doc = render(p);
    ASSERT_EQ(doc->pageCount(), 1);
    const report::Page& page = doc->pages[0];
    EXPECT_TRUE(page.textsOf("QRDBText1").isEmpty());
    EXPECT_EQ(one(page, "QRExpr1"), "0");
    EXPECT_EQ(one(page, "QRExpr2"), "0");
    EXPECT_EQ(one(page, "QRLabel31"), "零元整");
    EXPECT_EQ(one(page, "QRLabel41"), "甲供货商");
}

TEST_F(TradeReportTest, ACustomerReturnPutsTheCustomerAboveTheFirmAndItsNoteInTheUpperBlock) {
    TradePrintout p = receipt();
    // For this kind the blocks change places: the party goes above, the firm below, and the note
    // moves from QRLabel44 to QRLabel30.
    p.kind = TradePrintout::Kind::CustomerReturn;
    p.party = "乙客户";
    p.note = "退货说明";
    p.due = -12.5;
    const auto doc = render(p);
    const report::Page& page = doc->pages[0];
    EXPECT_EQ(one(page, "QRLabel1"), "顾客退货单");
    EXPECT_EQ(one(page, "QRLabel6"), "退货");
    EXPECT_EQ(one(page, "QRLabel27"), "乙客户");
    EXPECT_EQ(one(page, "QRLabel28"), "021-9");
    EXPECT_EQ(one(page, "QRLabel30"), "退货说明");
    EXPECT_EQ(one(page, "QRLabel41"), "示例贸易公司");
    EXPECT_EQ(one(page, "QRLabel43"), "北京路1号");
    EXPECT_TRUE(page.textsOf("QRLabel44").value(0).isEmpty());
    // The sign is written as a leading 负, and twelve as 拾贰 with no 壹 in front, whereas 123.45
    // above begins with 壹佰.
    EXPECT_EQ(one(page, "QRLabel31"), "负拾贰元伍角");
    EXPECT_EQ(doc->title, "顾客退货单");
}

TEST_F(TradeReportTest, NothingOfAnEarlierPrintoutIsLeftOnTheNext) {
    render(receipt());   // supplier with phone and address, a debt note, a return title afterwards
    TradePrintout p = receipt();
    p.kind = TradePrintout::Kind::PurchaseReturn;
    // This name has no row in the supplier table. The name itself still prints, as it comes from
    // the printout, but phone and address must be blank and not those of the first print.
    p.party = "已删除的供货商";
    p.note.clear();
    p.remark.clear();
    const auto doc = render(p);
    const report::Page& page = doc->pages[0];
    EXPECT_EQ(one(page, "QRLabel1"), "采购退货单");
    EXPECT_EQ(one(page, "QRLabel41"), "已删除的供货商");
    EXPECT_TRUE(page.textsOf("QRLabel42").value(0).isEmpty());
    EXPECT_TRUE(page.textsOf("QRLabel43").value(0).isEmpty());
    EXPECT_TRUE(page.textsOf("QRLabel44").value(0).isEmpty());
    EXPECT_TRUE(page.textsOf("QRLabel40").value(0).isEmpty());
}

TEST_F(TradeReportTest, ManyLinesRunOverPagesWithTheHeadingOnceAndTheSumsAfterTheLast) {
    // Sixty lines of quantity 1 and amount 1 give a sum of 60, which differs from the 123.45 in
    // the printout, so the last check also proves that the sum is taken from the lines over all
    // pages.
    for (int i = 1; i <= 60; ++i) addWorkingLine(conn(), i, QString("P%1").arg(i, 3, 10, QChar('0')), "件", 1, 1, 1);
    const auto doc = render(receipt());
    // The exact number of pages is left open. Only the split matters: heading on the first page,
    // sums on the last, no line lost between them.
    ASSERT_GE(doc->pageCount(), 2);
    int lines = 0;
    for (const auto& page : doc->pages) lines += int(page.textsOf("QRDBText1").size());
    EXPECT_EQ(lines, 60);
    EXPECT_EQ(doc->pages.front().textsOf("QRLabel23").size(), 1);
    EXPECT_TRUE(doc->pages.back().textsOf("QRLabel23").isEmpty());
    EXPECT_TRUE(doc->pages.front().textsOf("QRExpr1").isEmpty());
    EXPECT_EQ(doc->pages.back().textsOf("QRExpr1"), QStringList{"60"});
}

// A debt of either sign gives the debt text. The discount is told at zero debt, and with both at
// zero the note is empty.
TEST(TradeDocumentNote, TellsTheDebtElseTheDiscountInFourDecimals) {
    EXPECT_EQ(TradeDocumentNote(20, 0), "此单欠款金额：20.0000元");
    EXPECT_EQ(TradeDocumentNote(-5, 0), "此单欠款金额：-5.0000元");
    EXPECT_EQ(TradeDocumentNote(0, 3.5), "此单优惠金额：3.5000元");
    EXPECT_EQ(TradeDocumentNote(0, 0), "");
}

}  // namespace
