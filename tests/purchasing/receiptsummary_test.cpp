// The purchase query's summary by product, summed in memory, against the one statement that grouped the
// lines in SQL: the same rows, in the same order, with the same values, over the cases where summing by
// exact texts could part from grouping as the columns compare.
#include <gtest/gtest.h>

#include "harness/purchaserows.h"
#include "harness/schemadb.h"

namespace {

// The summary as one statement: lines grouped by exact texts, those sums case-blind, joined to products.
QString groupedInSql(bool oneSupplier) {
    // The inner query keeps exact texts apart with collate binary; the outer one groups again as
    // the columns compare. P1/M3/red with 1 and p1/m3/RED with 2 leave the inner query as two rows
    // and the outer one as a single row of 3. The join drops lines whose code has no product. The
    // parameter khmc exists only when oneSupplier is true, so the caller must bind it in just that
    // case.
    return QStringLiteral(
               "select l.[商品编号],l.[商品名称],l.[单位],sum(l.[数量]) as [数量],sum(l.[总金额]) as [总金额],"
               "p.[库存数量],l.[规格型号],l.[颜色],p.[生产厂商],p.[备注] from (select [单据明细].[商品编号] as [商品编号],"
               "[单据明细].[商品名称] as [商品名称],[单据明细].[单位] as [单位],[单据明细].[规格型号] as [规格型号],"
               "[单据明细].[颜色] as [颜色],sum([数量]) as [数量],sum([总金额]) as [总金额] from [单据明细],[单据汇总] "
               "where [单据明细].[单据号]=[单据汇总].[单据号] and [开单日期]>=:time1 and [开单日期]<=:time2 and "
               "[状态]='已审核' and [业务类型]='采购进货'") +
           (oneSupplier ? QStringLiteral(" and [客户名称]=:khmc") : QString()) +
           QStringLiteral(" group by [单据明细].[商品编号] collate binary,[单据明细].[商品名称] collate binary,"
                          "[单据明细].[单位] collate binary,[单据明细].[规格型号] collate binary,[单据明细].[颜色] "
                          "collate binary) l,[商品信息] p where l.[商品编号]=p.[商品编号] "
                          "group by l.[商品编号],l.[商品名称],l.[单位],l.[规格型号],l.[颜色] order by l.[商品编号]");
}

// Holds one fixed set of receipts from which the expected numbers in both tests are worked out by
// hand. Changing a line in SetUp means working out the row counts and sums again.
class ReceiptSummaryTest : public harness::SchemaDbTest {
protected:
    void SetUp() override {
        SchemaDbTest::SetUp();
        using namespace purchaserows;
        // The last argument comes back as 库存数量 in the summary, where P1 is expected to show 30.
        addProduct(conn(), "P1", "螺丝", 30);
        addProduct(conn(), "P2", "螺母", 12);
        addProduct(conn(), "Q3", "垫片", 7);
        // the period's first and last day, of one supplier written in two letter cases
        header("CJ2403010001", "2024-03-01", "abc");
        // Over the month this row gathers 1 + 2 + 4 = 7 pieces and 1.1 + 2.2 + 4.4 = 7.7 in
        // amount.
        line("CJ2403010001", "P1", "螺丝", "个", "M3", "red", 1, 1.1);
        line("CJ2403010001", "p1", "螺丝", "个", "m3", "RED", 2, 2.2);   // the same row, case-blind
        line("CJ2403010001", "P2", "Nut", "个", "", QVariant(), 3, 30);   // no colour apart from an empty one
        header("CJ2403310001", "2024-03-31", "ABC");
        line("CJ2403310001", "P1", "螺丝", "个", "M3", "red", 4, 4.4);
        // Nut and NUT differ in case alone, so only the null colour against the empty one keeps
        // these two P2 lines in separate rows.
        line("CJ2403310001", "P2", "NUT", "个", "", "", 5, QVariant());
        line("CJ2403310001", "Z9", "旧货", "个", "", "", 1, 9);            // a product no longer listed
        header("CJ2403150001", "2024-03-15", "甲");
        line("CJ2403150001", "P1", "螺丝", "个", "M3", "réd", 1, 1);       // letters beyond ASCII keep their case
        line("CJ2403150001", "P1", "螺丝", "个", "M3", "RÉD", 1, 1);
        // Quantity and amount are both null, so the sums for Q3 have nothing to add and must stay
        // null instead of turning into 0.
        line("CJ2403150001", "Q3", "垫片", "个", "", "", QVariant(), QVariant());
        // never counted: outside the period, pending, a return
        header("CJ2402290001", "2024-02-29", "abc");
        // The texts match the counted P1 row exactly, so a line wrongly let in would show as 107
        // instead of 7.
        line("CJ2402290001", "P1", "螺丝", "个", "M3", "red", 100, 100);
        header("CJ2404010001", "2024-04-01", "abc");
        line("CJ2404010001", "P1", "螺丝", "个", "M3", "red", 100, 100);
        header("CJ2403100001", "2024-03-10", "abc", "待审核");
        line("CJ2403100001", "P1", "螺丝", "个", "M3", "red", 100, 100);
        header("CT2403120001", "2024-03-12", "abc", "已审核", "采购退货");
        line("CT2403120001", "P1", "螺丝", "个", "M3", "red", -1, -1.1);
    }

    // The defaults describe an audited purchase receipt, the kind the summary counts. The pending
    // receipt and the return override them.
    void header(const QString& number, const QString& date, const QString& supplier, const QString& state = "已审核",
                const QString& kind = "采购进货") {
        conn().exec("insert into [单据汇总] ([单据号],[开单日期],[状态],[客户名称],[业务类型],[退货],[客户对象]) "
                    "values(:n,:d,:s,:c,:k,0,1)",
                    {{"n", number}, {"d", date}, {"s", state}, {"c", supplier}, {"k", kind}});
    }

    // An invalid QVariant passed as colour, quantity or amount means a null in the table, which an
    // empty string or 0 would not be.
    void line(const QString& number, const QString& code, const QString& name, const QString& unit,
              const QString& size, const QVariant& colour, const QVariant& qty, const QVariant& amount) {
        // Unit price and discount rate are fixed at 1 and need not agree with the amount, because
        // the summary adds up the stored amounts.
        conn().exec("insert into [单据明细] ([单据号],[商品编号],[商品名称],[单位],[规格型号],[颜色],[单价],[折扣率],[数量],"
                    "[总金额]) values(:n,:c,:m,:u,:s,:col,1,1,:q,:a)",
                    {{"n", number}, {"c", code}, {"m", name}, {"u", unit}, {"s", size},
                     {"col", colour.isValid() ? colour : QVariant::fromValue(nullptr)},
                     {"q", qty.isValid() ? qty : QVariant::fromValue(nullptr)},
                     {"a", amount.isValid() ? amount : QVariant::fromValue(nullptr)}});
    }
};

TEST_F(ReceiptSummaryTest, SummedInMemoryItShowsTheRowsTheStatementGroupedInSql) {
    struct Case {
        const char* what;
        const char* from;
        const char* to;
        const char* supplier;   // empty: every supplier
        // The expected count is written out so that two results that are wrong in the same way,
        // such as both empty, do not pass as equal.
        int rows;
    };
    // The month's six rows are P1 red, P1 réd, P1 RÉD, P2 without colour, P2 with an empty colour,
    // and Q3. The last day has two because Z9 falls out of the join. Supplier abc has P1 red and
    // the two P2 rows, taken from both spellings of the name; 甲 has réd, RÉD and Q3.
    const Case cases[] = {
        {"the month", "2024-03-01", "2024-03-31", "", 6},
        {"its first day alone", "2024-03-01", "2024-03-01", "", 2},
        {"its last day alone", "2024-03-31", "2024-03-31", "", 2},
        {"an empty period", "2024-05-01", "2024-05-31", "", 0},
        {"one supplier in either letter case", "2024-03-01", "2024-03-31", "abc", 3},
        {"another supplier", "2024-03-01", "2024-03-31", "甲", 3},
        {"a supplier with no receipt", "2024-03-01", "2024-03-31", "乙", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString supplier = QString::fromUtf8(c.supplier);
        // The summary over every supplier and the one for a single supplier are kept in separate
        // datasets, and an empty name selects the first.
        db::Dataset& summed = supplier.isEmpty() ? dm().ADOQ_jhdhz : dm().ADOQ_jhdhzX;
        dm().OpenReceiptSummary(summed, c.from, c.to, supplier);
        db::Dataset grouped(&conn(), groupedInSql(!supplier.isEmpty()));
        grouped.param("time1", c.from).param("time2", c.to);
        if (!supplier.isEmpty()) grouped.param("khmc", supplier);
        grouped.open();

        // These checks stop the test on failure, because the loops below index both results by
        // this row count and by the same column positions.
        ASSERT_EQ(summed.recordCount(), c.rows);
        ASSERT_EQ(grouped.recordCount(), c.rows);
        ASSERT_EQ(summed.fieldNames(), grouped.fieldNames());
        for (int r = 0; r < c.rows; ++r)
            for (int k = 0; k < grouped.fieldCount(); ++k) {
                SCOPED_TRACE(testing::Message() << "row " << r << ", " << grouped.fieldNames()[k].toStdString());
                // The kind is compared beside the value, so a difference in kind shows even where
                // two values would compare equal.
                EXPECT_EQ(summed.kind(r, k), grouped.kind(r, k));
                EXPECT_EQ(summed.value(r, k), grouped.value(r, k))
                    << summed.text(r, k).toStdString() << " against " << grouped.text(r, k).toStdString();
            }
    }
}

TEST_F(ReceiptSummaryTest, CaseBlindTextsShareARowAndASumOfNothingStaysEmpty) {
    dm().OpenReceiptSummary(dm().ADOQ_jhdhz, "2024-03-01", "2024-03-31");
    auto& s = dm().ADOQ_jhdhz;
    int p1 = 0, p2 = 0;
    for (s.first(); !s.eof(); s.next()) {
        // A merged row may carry the code and colour in either spelling, P1 or p1, red or RED, so
        // both are matched without regard to case. The accented réd and RÉD still do not match
        // red.
        const QString code = s.fieldText("商品编号").toUpper();
        if (code == "P1" && s.fieldText("颜色").compare("red", Qt::CaseInsensitive) == 0) {
            EXPECT_DOUBLE_EQ(s.fieldNumber("数量"), 7);
            // Sums of 1.1, 2.2 and 4.4 are not exact in binary, hence the tolerance.
            EXPECT_NEAR(s.fieldNumber("总金额"), 7.7, 1e-9);
            EXPECT_DOUBLE_EQ(s.fieldNumber("库存数量"), 30);
        }
        if (code == "Q3") {
            EXPECT_TRUE(s.field("数量").isNull());
            EXPECT_TRUE(s.field("总金额").isNull());
        }
        p1 += code == "P1";
        p2 += code == "P2";
    }
    EXPECT_EQ(p1, 3);   // red in two cases, réd, RÉD
    EXPECT_EQ(p2, 2);   // no colour, an empty colour
    // summing again replaces the sums before
    dm().OpenReceiptSummary(dm().ADOQ_jhdhz, "2024-03-31", "2024-03-31");
    // The last day alone has one P1 line of 4. A quantity of 7 or 11 here would mean that the
    // month's sums were kept or added to.
    ASSERT_TRUE(s.locate("商品编号", "P1"));
    EXPECT_DOUBLE_EQ(s.fieldNumber("数量"), 4);
}

}  // namespace
