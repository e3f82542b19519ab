/*
 * Runs a report over a live database query instead of rows held in memory. The fixture creates a
 * small table, build lays out a detail line with a sum and a count below it, and each test binds
 * its own dataset before rendering. Rendering has to respect the dataset's filter, order and
 * cursor, and the finished pages must not depend on the dataset afterwards.
 */
#include <gtest/gtest.h>

#include "db/dataset.h"
#include "report/report.h"
#include "tempdb.h"

using namespace report;

namespace {

// The codes are out of step with the row numbers, so sorting by code is visible in the output. B1
// is the one row a filter on "a" removes.
const QString kSchema = QStringLiteral(
    "create table [明细] ([编号] integer primary key, [商品编号] text collate nocase, [商品名称] text collate nocase,"
    " [数量] real, [总金额] real);"
    "insert into [明细] values (1, 'A1', '螺丝', 2, 10.5);"
    "insert into [明细] values (2, 'B1', '螺母', 3, 4.25);"
    "insert into [明细] values (3, 'A2', '垫片', 5, 1.25);"
    "insert into [明细] values (4, 'A3', '螺栓', 1, 8);");

class ReportOverDataset : public harness::TempDbTest {
protected:
    QString schema() const override { return kSchema; }

    // Binds columns by name without needing a dataset yet; a test calls setDataset afterwards.
    void build(Report& r) {
        r.detail().setHeight(6);
        r.detail().addField(QStringLiteral("QRDBText1"), {0, 0, 30, 6}, QStringLiteral("商品编号"));
        r.detail().addField(QStringLiteral("QRDBText2"), {30, 0, 30, 6}, QStringLiteral("数量"));
        r.summary().setHeight(6);
        r.summary().addExpression(QStringLiteral("Sum"), {30, 0, 30, 6}, QStringLiteral("sum([总金额])"));
        r.summary().addExpression(QStringLiteral("Count"), {0, 0, 30, 6}, QStringLiteral("count"));
    }
};

}  // namespace

TEST_F(ReportOverDataset, FollowsFilterAndOrderAndKeepsTheCurrentRow) {
    db::Dataset ds(&conn(), QStringLiteral("select * from [明细] order by [商品编号] desc"));
    ds.open();
    // The lower-case "a" has to match A1, A2 and A3, so the comparison ignores case.
    ds.setFilter(db::startsWith(QStringLiteral("商品编号"), QStringLiteral("a")));
    // Moves off the first row, so a render that walked the rows and did not return would be
    // noticed.
    ds.setRecNo(2);
    const QVariant current = ds.field(QStringLiteral("商品编号"));

    Report r;
    build(r);
    r.setDataset(ds);
    auto doc = r.render();
    const Page& p = doc->pages[0];
    EXPECT_EQ(p.textsOf(QStringLiteral("QRDBText1")),
              (QStringList{QStringLiteral("A3"), QStringLiteral("A2"), QStringLiteral("A1")}));
    // 8 + 1.25 + 10.5 = 19.75; with the filtered-out B1 it would be 24.
    EXPECT_EQ(p.textsOf(QStringLiteral("Sum")), QStringList{QStringLiteral("19.75")});
    EXPECT_EQ(p.textsOf(QStringLiteral("Count")), QStringList{QStringLiteral("3")});
    EXPECT_EQ(ds.recNo(), 2);
    EXPECT_EQ(ds.field(QStringLiteral("商品编号")), current);

    // The pages are copies: closing the dataset right after leaves them whole.
    ds.close();
    EXPECT_EQ(doc->pages[0].textsOf(QStringLiteral("QRDBText1")).size(), 3);
}

TEST_F(ReportOverDataset, ClosedOrEmptyDatasetPrintsNoLinesAndZeroSums) {
    db::Dataset ds(&conn(), QStringLiteral("select * from [明细] where [数量] > :n"));
    Report r;
    build(r);
    r.setDataset(ds);
    // The first pass renders the dataset unopened. The second opens it with n = 100, above the
    // largest quantity of 5, so the query returns no rows.
    for (bool open : {false, true}) {
        if (open) ds.param(QStringLiteral("n"), 100).open();
        auto doc = r.render();
        ASSERT_EQ(doc->pageCount(), 1);
        EXPECT_TRUE(doc->pages[0].textsOf(QStringLiteral("QRDBText1")).isEmpty());
        // The summary is printed even without detail lines, and with no format set its zero reads
        // "0".
        EXPECT_EQ(doc->pages[0].textsOf(QStringLiteral("Sum")), QStringList{QStringLiteral("0")});
        EXPECT_EQ(doc->pages[0].textsOf(QStringLiteral("Count")), QStringList{QStringLiteral("0")});
    }
}
