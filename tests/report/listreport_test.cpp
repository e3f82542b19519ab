/*
 * Checks a ListReport from table rows to rendered pages. Rows go into a 借货单 table in a temporary
 * database and a db::Dataset is opened on them. prepare() then binds title, period and dataset to
 * the columns, and report().render() gives the pages. The expectations look texts up by item name
 * (QRLabel…, QRDBText…, QRExpr…), so they depend on the order in which the columns are declared.
 * The dataset has to be open before prepare(), and prepare() has to come before render().
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "db/dataset.h"
#include "report/listreport.h"
#include "tempdb.h"

using namespace report;

namespace {

const QString kSchema = QStringLiteral(
    "create table [借货单] ([编号] integer primary key, [日期] text, [客户] text collate nocase, [单号] text,"
    " [数量] real, [金额] real, [经办人] text)");

class ListReportTest : public harness::TempDbTest {
protected:
    QString schema() const override { return kSchema; }

    // Rows i = 1 … n: 数量 i, 金额 i × 1.25, one in three of them 乙's.
    void addRows(int n) {
        // One transaction spans the inserts, and the rows count only once commit() is reached
        // after the loop.
        db::Transaction t(conn());
        // Row 3, for example, gets 乙, JH003, 数量 3 and 金额 3.75. The number is padded to three
        // digits, so text order and row order agree up to 999.
        for (int i = 1; i <= n; ++i)
            conn().exec("insert into [借货单] values(:i,'2024-03-05',:c,:n,:q,:a,'张三')",
                        {{"i", i}, {"c", i % 3 == 0 ? "乙" : "甲"}, {"n", QStringLiteral("JH%1").arg(i, 3, 10, QChar('0'))},
                         {"q", i}, {"a", i * 1.25}});
        t.commit();
    }

    static ListReport make(Orientation o = Orientation::Portrait) {
        // The first five columns take 25 + 35 + 30 + 30 + 30 = 150, and the last one fills the
        // rest: 40 in portrait, 127 in landscape. Changing a fixed width means changing the 150
        // too.
        const double w = o == Orientation::Portrait ? 190 : 277;
        return ListReport({{"日期", "日期", 25, Closing::Count},
                           {"客户", "客户", 35, Closing::Count},
                           {"单号", "单号", 30, Closing::Dashes},
                           {"数量", "数量", 30, Closing::Sum},
                           {"金额", "金额", 30, Closing::Sum},
                           {"经办人", "经办人", w - 150, Closing::Dashes}},
                          o);
    }

    // Returns the text only if the item was printed exactly once on the page. Otherwise the marker
    // with the count comes back, so a failed comparison shows whether the item was absent or
    // repeated.
    static QString one(const Page& page, const char* item) {
        const QStringList t = page.textsOf(QString::fromUtf8(item));
        return t.size() == 1 ? t.front() : QStringLiteral("<%1 texts>").arg(t.size());
    }
};

TEST_F(ListReportTest, TitlePeriodRowsSumsAndCountOverTwoPages) {
    addRows(90);
    db::Dataset ds(&conn(), QStringLiteral("select * from [借货单] order by [编号]"));
    ds.open();
    ds.setFilter(db::equals(QStringLiteral("客户"), QStringLiteral("甲")));   // 60 rows: printed as filtered
    ListReport list = make();
    list.prepare(QStringLiteral("借货单据清单"), QStringLiteral("统计日期：2024-03-01 至 2024-03-31"), ds);
    const auto doc = list.report().render();

    // An assertion that stops the test, because pages[1] is read just below.
    ASSERT_EQ(doc->pageCount(), 2);
    EXPECT_EQ(doc->title, "借货单据清单");
    const Page& first = doc->pages[0];
    const Page& last = doc->pages[1];
    EXPECT_EQ(one(first, "QRLabel1"), "借货单据清单");
    EXPECT_EQ(one(first, "QRLabel2"), "统计日期：2024-03-01 至 2024-03-31");
    // The print time differs from run to run, so only its form is checked, including the four
    // spaces after it.
    EXPECT_TRUE(QRegularExpression("^打印时间：\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}    $").match(one(first, "QRLabel3")).hasMatch());
    EXPECT_TRUE(last.textsOf("QRLabel1").isEmpty());   // the title band only on the first page

    // The column headings must be on both pages, while the row numbers are collected across the
    // pages to be compared as one list.
    QStringList numbers;
    for (const Page& p : doc->pages) {
        for (const char* h : {"日期", "客户", "单号", "数量", "金额", "经办人"}) EXPECT_TRUE(p.hasText(h)) << h;
        numbers << p.textsOf("QRDBText3");
    }
    ASSERT_EQ(numbers.size(), 60);
    EXPECT_EQ(numbers.front(), "JH001");
    // Row 90 is a multiple of 3 and so belongs to 乙, which makes 89 the last row that passes the
    // filter. JH003 is missing for the same reason.
    EXPECT_EQ(numbers.back(), "JH089");
    EXPECT_FALSE(numbers.contains("JH003"));

    // closing line only on the last page: 1 + 2 + … + 90 = 4095 less the multiples of 3 (3 + 6 + … + 90 = 1395)
    EXPECT_TRUE(first.textsOf(ListReport::kCountLabel).isEmpty());
    EXPECT_EQ(one(last, "QRLabel14"), "记录数：60");
    EXPECT_EQ(one(last, "QRExpr1"), "2700");
    // 2700 × 1.25 = 3375, as 金额 is 1.25 times 数量 in each row.
    EXPECT_EQ(one(last, "QRExpr2"), "3375");
    // One for each Closing::Dashes column, 单号 and 经办人.
    EXPECT_EQ(last.allTexts().count("--------"), 2);
}

TEST_F(ListReportTest, AnEmptyListInLandscapeStillPrintsItsHeadingsZeroSumsAndCount) {
    db::Dataset ds(&conn(), QStringLiteral("select * from [借货单]"));
    ds.open();
    ListReport list = make(Orientation::Landscape);
    // The period is left empty here, and the dataset has no rows because addRows() was not called.
    list.prepare(QStringLiteral("借货单据清单"), {}, ds);
    const auto doc = list.report().render();
    ASSERT_EQ(doc->pageCount(), 1);
    EXPECT_TRUE(list.report().paper().landscape);
    const Page& page = doc->pages[0];
    EXPECT_TRUE(page.hasText("经办人"));
    EXPECT_EQ(one(page, "QRLabel14"), "记录数：0");
    EXPECT_EQ(one(page, "QRExpr1"), "0");
    EXPECT_EQ(one(page, "QRExpr2"), "0");
}

// A caller whose dataset names the leading columns otherwise points the fields at its own names; the next
// preparation without them prints the design names again.
TEST_F(ListReportTest, LeadingFieldsMayBeRenamedForOnePreparation) {
    addRows(2);
    // The star keeps the original columns beside the two renamed ones, so the remaining four
    // fields still find their names.
    db::Dataset renamed(&conn(), QStringLiteral("select [日期] as [开单日期],[客户] as [名称],* from [借货单]"));
    renamed.open();
    ListReport list = make();
    list.prepare(QStringLiteral("甲"), {}, renamed, {QStringLiteral("开单日期"), QStringLiteral("名称")});
    // Rows 1 and 2 both belong to 甲, since neither number is divisible by 3.
    EXPECT_EQ(list.report().render()->pages[0].textsOf("QRDBText2"), (QStringList{"甲", "甲"}));
    db::Dataset plain(&conn(), QStringLiteral("select * from [借货单]"));
    plain.open();
    list.prepare(QStringLiteral("乙"), {}, plain);
    // With the list of names left out, the first field must be back at 日期. Without that reset it
    // would still look for 开单日期, which this dataset lacks.
    EXPECT_EQ(list.report().field(QStringLiteral("QRDBText1")).field(), "日期");
}

}  // namespace

// A sum may carry its caption in the closing cell before it, which then shows the caption, not dashes.
TEST_F(ListReportTest, ASumsCaptionTakesTheClosingCellBeforeIt) {
    addRows(3);
    db::Dataset ds(&conn(), QStringLiteral("select * from [借货单] order by [编号]"));
    ds.open();
    // The widths again add up to the portrait 190. 单号 is declared with dashes, but the caption of
    // the sum to its right replaces them.
    ListReport list({{"日期", "日期", 40, Closing::Count},
                     {"单号", "单号", 50, Closing::Dashes},
                     {"数量", "数量", 50, Closing::Sum, QStringLiteral("数量合计：")},
                     {"经办人", "经办人", 50, Closing::Dashes}});
    list.prepare(QStringLiteral("借货单据清单"), {}, ds);
    const auto doc = list.report().render();
    ASSERT_EQ(doc->pageCount(), 1);
    const Page& page = doc->pages[0];
    EXPECT_TRUE(page.hasText("数量合计："));
    EXPECT_EQ(page.allTexts().count("--------"), 1);   // only the column after the sum
    // 1 + 2 + 3 from the three rows.
    EXPECT_EQ(one(page, "QRExpr1"), "6");
    EXPECT_EQ(one(page, "QRLabel14"), "记录数：3");
}
