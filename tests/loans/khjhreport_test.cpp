/*
 * Renders the loan note and checks the texts on its first page, item by item. RenderLoanNote gets
 * a LoanPrintout with the heading values and an open dataset with the lines; the contact, address
 * and telephone come from the customer's row in the database, looked up by name. The same note
 * prints from the working table or from a stored loan, so the caller names the quantity column
 * that fits its dataset.
 */
#include <gtest/gtest.h>

#include "harness/schemadb.h"
#include "loanrows.h"
#include "loans/khjhreport.h"

namespace {

class LoanNoteTest : public SchemaDbTest {
protected:
    void SetUp() override {
        SchemaDbTest::SetUp();
        // The one customer on file; 丙客户 is used below as a name without a row.
        loanrows::addCustomer(conn(), "乙客户", "王五", "021-9", 0, "上海路3号");
    }

    // The customer and the quantity column vary between tests. The column must be a field of the
    // dataset passed along: 数量 for the working lines, 借出数量 for a stored loan.
    static LoanPrintout note(const QString& customer, const QString& quantityColumn) {
        LoanPrintout p;
        p.number = "JH2403050002";
        p.warehouse = "主仓库";
        p.date = "2024-03-05";
        p.customer = customer;
        p.remark = "展会样品";
        p.handler = "张三";
        p.operatorName = "超级用户";
        p.quantityColumn = quantityColumn;
        return p;
    }

    // For items expected once. Any other count gives a marker such as "<2 texts>", so the
    // comparison fails showing the count and front() is never called on an empty list.
    static QString one(const report::Page& page, const char* item) {
        const QStringList t = page.textsOf(QString::fromUtf8(item));
        return t.size() == 1 ? t.front() : QStringLiteral("<%1 texts>").arg(t.size());
    }
};

TEST_F(LoanNoteTest, TheOpenLinesPrintWithTheCustomerBlockAndTheSumOfTheirQuantities) {
    loanrows::addWorkingLine(conn(), "临时借货单", 1, "P1", "螺丝", 3);
    loanrows::addWorkingLine(conn(), "临时借货单", 2, "P2", "螺母", 2.5);
    // Opened after the rows are inserted, so that the dataset holds them when the note is
    // rendered.
    dm().ADODS_tmpjhd.open();
    const auto doc = RenderLoanNote(note("乙客户", "数量"), dm().ADODS_tmpjhd);
    ASSERT_EQ(doc->pageCount(), 1);
    const report::Page& page = doc->pages[0];
    EXPECT_EQ(doc->title, "客户借货单");
    EXPECT_EQ(one(page, "QRLabel1"), "客户借货单");
    // QRLabel28 to QRLabel30 come from the customer's row, the other labels from note(). QRExpr1
    // is the sum 3 + 2.5.
    const std::pair<const char*, const char*> values[] = {
        {"QRLabel23", "JH2403050002"}, {"QRLabel24", "主仓库"}, {"QRLabel26", "2024-03-05"},
        {"QRLabel27", "乙客户"},       {"QRLabel28", "王五"},   {"QRLabel29", "上海路3号"},
        {"QRLabel30", "021-9"},        {"QRLabel40", "展会样品"}, {"QRLabel25", "张三"},
        {"QRLabel33", "超级用户"},     {"QRExpr1", "5.5"}};
    for (const auto& [item, text] : values) EXPECT_EQ(one(page, item), QString::fromUtf8(text)) << item;
    EXPECT_EQ(page.textsOf("QRDBText1"), (QStringList{"P1", "P2"}));
    EXPECT_EQ(page.textsOf("QRDBText2"), (QStringList{"螺丝", "螺母"}));
    EXPECT_EQ(page.textsOf("QRDBText6"), (QStringList{"3", "2.5"}));
    // The blanks inside 联 系 人 and 备    注 are part of the captions.
    for (const char* caption : {"借货", "单位", "客户名称", "联 系 人", "联系地址", "联系电话", "商品编号", "规格型号", "颜色",
                                "数量", "汇总合计", "备    注", "经办人：", "操作员："})
        EXPECT_TRUE(page.hasText(QString::fromUtf8(caption))) << caption;
}

TEST_F(LoanNoteTest, AStoredLoanPrintsEveryLineWithWhatIsStillOutAndAnUnknownCustomerWithEmptyDetails) {
    loanrows::addLoanLine(conn(), "丙客户", "2024-03-05", "JH2403050002", "P1", "螺丝", 0);
    loanrows::addLoanLine(conn(), "丙客户", "2024-03-05", "JH2403050002", "P2", "螺母", 4);
    loanrows::addLoanLine(conn(), "丙客户", "2024-03-05", "JH2403050003", "P3", "垫片", 9);
    auto& lines = dm().ADOQ_khjhdjh;
    // The number has to be set before the dataset opens. It keeps out JH2403050003, whose 9 would
    // turn the sum 4 into 13.
    lines.param("djh", "JH2403050002").open();
    const auto doc = RenderLoanNote(note("丙客户", "借出数量"), lines);
    const report::Page& page = doc->pages[0];
    EXPECT_EQ(page.textsOf("QRDBText6"), (QStringList{"0", "4"}));   // a line all back still prints
    EXPECT_EQ(one(page, "QRExpr1"), "4");
    EXPECT_EQ(one(page, "QRLabel27"), "丙客户");
    // Joined instead of read through one(), so an item that prints no text and one that prints an
    // empty text both pass.
    for (const char* empty : {"QRLabel28", "QRLabel29", "QRLabel30"})
        EXPECT_TRUE(page.textsOf(QString::fromUtf8(empty)).join("").isEmpty()) << empty;

    // the next caller's column replaces this one's
    dm().ADODS_tmpjhd.open();
    const auto empty = RenderLoanNote(note("乙客户", "数量"), dm().ADODS_tmpjhd);
    EXPECT_TRUE(empty->pages[0].textsOf("QRDBText6").isEmpty());   // no lines, still a note
    // The sum over no lines prints as 0 and is not left blank.
    EXPECT_EQ(one(empty->pages[0], "QRExpr1"), "0");
}

}  // namespace
