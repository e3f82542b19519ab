#include <gtest/gtest.h>

#include <QCoreApplication>
#include <functional>
#include <memory>

#include "db/dataset.h"
#include "tempdb.h"

using db::Dataset;

namespace {

constexpr int kFirst = 10;   // rows the first block gathers through the filter
constexpr int kStep = 7;     // rows read by each later step

const QString kSchema = QStringLiteral(
    "create table [商品信息] ([编号] integer primary key, [商品编号] text collate nocase unique,"
    " [商品名称] text collate nocase, [单价] real default 0, [禁用] text collate nocase default '否');");
const QString kList = QStringLiteral("select * from [商品信息] order by [商品编号]");

// Every visible row as "code|name|price", read without moving the current row.
QStringList rowsOf(Dataset& ds) {
    QStringList out;
    const int n = ds.recordCount();
    for (int r = 0; r < n; ++r)
        out << ds.text(r, 1) + u'|' + ds.text(r, 2) + u'|' + QString::number(ds.number(r, 3));
    return out;
}

// Lets the event loop run the reading steps until none is left.
int runSteps(Dataset& ds) {
    int rounds = 0;
    while (ds.isReading() && rounds < 10000) {
        QCoreApplication::processEvents();
        ++rounds;
    }
    return rounds;
}

class IncrementalTest : public harness::TempDbTest {
protected:
    QString schema() const override { return kSchema; }

    // `count` products whose codes come in an order other than their insertion (so the order is the
    // select's), every fourth one disabled, names in mixed letter case.
    void fill(int count) {
        for (int i = 0; i < count; ++i) {
            const int n = (i * 37) % count;
            conn().exec("insert into [商品信息] ([商品编号],[商品名称],[单价],[禁用]) values(:c,:n,:p,:d)",
                        {{"c", QStringLiteral("P%1").arg(n, 4, 10, QLatin1Char('0'))},
                         {"n", (n % 2 ? QStringLiteral("Tea%1") : QStringLiteral("tea%1")).arg(n)},
                         {"p", n * 1.5},
                         {"d", n % 4 == 0 ? "是" : "否"}});
        }
    }

    // The rows a dataset read at open shows under `f`.
    QStringList eager(const db::Filter& f) {
        Dataset ds(&conn(), kList);
        ds.setFilter(f);
        ds.open();
        return rowsOf(ds);
    }
};

const db::Filter kInUse = db::equals(QStringLiteral("禁用"), QStringLiteral("否"));

// Sizes: fewer in-use rows than the first block, exactly the first block, many steps' worth.
// Actions taken right after open, while rows remain unread; each must end on the eager rows.
TEST_F(IncrementalTest, EveryWayOfReadingTheRestEndsOnTheRowsReadAtOpen) {
    struct Size {
        const char* name;
        int products;   // a quarter are disabled
    };
    const Size sizes[] = {{"fewer than a block", 8}, {"one block", 14}, {"many blocks", 200}};
    struct Action {
        const char* name;
        std::function<QStringList(std::unique_ptr<Dataset>&)> run;
    };
    const db::Filter named1 = db::contains(QStringLiteral("商品名称"), QStringLiteral("A1"));
    const Action actions[] = {
        {"walk to the end by steps",
         [this](std::unique_ptr<Dataset>& ds) {
             runSteps(*ds);
             EXPECT_FALSE(ds->isReading());
             return eager(kInUse);
         }},
        {"filter changed in the middle",
         [&](std::unique_ptr<Dataset>& ds) {
             ds->setFilter(kInUse && named1);
             EXPECT_FALSE(ds->isReading());
             return eager(kInUse && named1);
         }},
        {"locate of a row not yet read",
         [this](std::unique_ptr<Dataset>& ds) {
             const QStringList all = eager(kInUse);
             const QString lastCode = all.last().section(u'|', 0, 0).toLower();
             EXPECT_TRUE(ds->locate(QStringLiteral("商品编号"), lastCode));
             EXPECT_EQ(ds->recNo(), all.size());
             EXPECT_EQ(ds->fieldText(QStringLiteral("商品编号")).toLower(), lastCode);
             return all;
         }},
        {"write on the connection in the middle",
         [this](std::unique_ptr<Dataset>& ds) {
             const QStringList before = eager(kInUse);
             conn().exec("update [商品信息] set [商品名称]='改' where [商品编号]=(select max([商品编号]) from [商品信息])");
             EXPECT_FALSE(ds->isReading());   // read to the end before the write, from the same statement
             return before;
         }},
        {"transaction begun in the middle",
         [this](std::unique_ptr<Dataset>& ds) {
             const QStringList before = eager(kInUse);
             db::Transaction tx(conn());   // left without commit: the row goes again
             EXPECT_FALSE(ds->isReading());
             conn().exec("insert into [商品信息] ([商品编号],[商品名称]) values('P0000A','新')");
             return before;
         }},
        {"close in the middle, then open again",
         [this](std::unique_ptr<Dataset>& ds) {
             ds->close();
             EXPECT_FALSE(ds->isReading());
             EXPECT_EQ(ds->recordCount(), 0);
             conn().exec("update [商品信息] set [单价]=[单价]");   // nothing of the closed read is left
             ds->open();
             return eager(kInUse);
         }},
        {"destroyed in the middle",
         [this](std::unique_ptr<Dataset>& ds) {
             const QStringList all = eager(kInUse);
             ds.reset();
             conn().exec("update [商品信息] set [单价]=[单价]");
             ds = std::make_unique<Dataset>(&conn(), kList);
             ds->setFilter(kInUse);
             ds->open();
             return all;
         }},
    };
    for (const Size& size : sizes) {
        conn().exec("delete from [商品信息]");
        fill(size.products);
        for (const Action& action : actions) {
            SCOPED_TRACE(std::string(size.name) + ", " + action.name);
            auto ds = std::make_unique<Dataset>(&conn(), kList);
            ds->setIncremental(kFirst, kStep);
            ds->setFilter(kInUse);
            ds->open();
            const QStringList all = eager(kInUse);
            // The first screen: the eager rows' beginning, filtered as they arrived.
            ASSERT_EQ(ds->loadedCount(), std::min<int>(kFirst, int(all.size())));
            EXPECT_EQ(ds->isReading(), size.products >= 14);   // a full block ends when a step finds no more
            EXPECT_EQ(ds->text(0, 1), all.first().section(u'|', 0, 0));
            const QStringList expected = action.run(ds);
            EXPECT_EQ(rowsOf(*ds), expected);
            EXPECT_FALSE(ds->isReading());
        }
    }
}

// Each step reaches a grid as rows inserted at the end: no reset, the current row stays where it was.
TEST_F(IncrementalTest, StepsAppendBlocksAndKeepTheCurrentRow) {
    fill(200);
    Dataset ds(&conn(), kList);
    ds.setIncremental(kFirst, kStep);
    ds.setFilter(kInUse);
    ds.open();
    ds.setCurrentRow(3);
    const QString current = ds.fieldText(QStringLiteral("商品编号"));
    int resets = 0, blocks = 0, shown = ds.loadedCount();
    QObject::connect(&ds, &Dataset::rowsReset, [&] { ++resets; });
    QObject::connect(&ds, &Dataset::rowsAppended, [&](int first, int last) {
        EXPECT_EQ(first, shown);              // contiguous, at the end
        EXPECT_GE(last, first);
        shown = last + 1;
        ++blocks;
    });
    const int rounds = runSteps(ds);
    EXPECT_GT(blocks, 10);                    // 190 rows after the first block, 7 a step
    EXPECT_GE(rounds, blocks);
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(shown, 150);
    EXPECT_EQ(ds.loadedCount(), 150);
    EXPECT_EQ(ds.currentRow(), 3);
    EXPECT_EQ(ds.fieldText(QStringLiteral("商品编号")), current);
    EXPECT_EQ(rowsOf(ds), eager(kInUse));
}

// Reads and moves that ask for rows past those read take the rest first, and say so to grids.
TEST_F(IncrementalTest, ReadsPastTheRowsReadTakeTheRestFirst) {
    fill(200);
    const QStringList all = eager(kInUse);
    struct Case {
        const char* name;
        std::function<void(Dataset&)> run;
        std::function<void(Dataset&)> check;
    };
    const Case cases[] = {
        {"record count", [](Dataset&) {}, [&](Dataset& ds) { EXPECT_EQ(ds.recordCount(), all.size()); }},
        {"last", [](Dataset& ds) { ds.last(); },
         [&](Dataset& ds) { EXPECT_EQ(ds.recNo(), all.size()); EXPECT_TRUE(ds.eof()); }},
        {"walk with next",
         [](Dataset&) {},
         [&](Dataset& ds) {
             int n = 0;
             for (ds.first(); !ds.eof(); ds.next()) ++n;
             EXPECT_EQ(n, all.size());
         }},
        {"a cell of a row not yet read", [](Dataset&) {},
         [&](Dataset& ds) { EXPECT_EQ(ds.text(int(all.size()) - 1, 1), all.last().section(u'|', 0, 0)); }},
        {"current row moved past the rows read", [&](Dataset& ds) { ds.setCurrentRow(int(all.size()) - 1); },
         [&](Dataset& ds) { EXPECT_EQ(ds.recNo(), all.size()); }},
        {"edit through the dataset",
         [](Dataset& ds) {
             ds.edit();
             ds.setField(QStringLiteral("单价"), 9.5);
             ds.post();
         },
         [&](Dataset& ds) { EXPECT_EQ(ds.recordCount(), all.size()); EXPECT_DOUBLE_EQ(ds.number(0, 3), 9.5); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dataset ds(&conn(), kList);
        ds.setIncremental(kFirst, kStep);
        ds.setFilter(kInUse);
        ds.open();
        ASSERT_TRUE(ds.isReading());
        int appended = 0;
        QObject::connect(&ds, &Dataset::rowsAppended, [&](int first, int last) { appended += last - first + 1; });
        c.run(ds);
        c.check(ds);
        EXPECT_FALSE(ds.isReading());
        EXPECT_EQ(appended, all.size() - kFirst);
        conn().exec("update [商品信息] set [单价]=:p where [商品编号]=:c",
                    {{"p", all.first().section(u'|', 2, 2).toDouble()}, {"c", all.first().section(u'|', 0, 0)}});
    }
}

// A filter that leaves few rows: the first block reads on until it holds a screen's worth, or the end.
TEST_F(IncrementalTest, FirstBlockGathersRowsThroughASparseFilter) {
    fill(200);
    const db::Filter rare = db::contains(QStringLiteral("商品名称"), QStringLiteral("9"));
    Dataset ds(&conn(), kList);
    ds.setIncremental(kFirst, kStep);
    ds.setFilter(rare);
    ds.open();
    EXPECT_EQ(ds.loadedCount(), kFirst);
    EXPECT_EQ(rowsOf(ds), eager(rare));

    const db::Filter none = db::equals(QStringLiteral("商品编号"), QStringLiteral("无"));
    Dataset empty(&conn(), kList);
    empty.setIncremental(kFirst, kStep);
    empty.setFilter(none);
    empty.open();
    EXPECT_FALSE(empty.isReading());
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_TRUE(empty.eof());
}

}  // namespace

namespace {

// An opening that fails leaves the dataset closed with nothing left registered on the connection.
TEST_F(IncrementalTest, AFailedOpeningLeavesNothingOpenOrPending) {
    fill(50);
    struct Case {
        const char* name;
        QString sql;
        db::Filter filter;
        bool withParam;
    };
    const Case cases[] = {
        {"parameter the text lacks", kList, {}, true},
        {"filter on an unknown column", kList, db::equals(QStringLiteral("无此列"), 1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dataset ds(&conn(), c.sql);
        ds.setIncremental(kFirst, kStep);
        ds.setFilter(c.filter);
        if (c.withParam) ds.param(QStringLiteral("无此参数"), 1);
        EXPECT_THROW(ds.open(), db::Error);
        EXPECT_FALSE(ds.isOpen());
        EXPECT_FALSE(ds.isReading());
        conn().exec("update [商品信息] set [单价]=[单价]");
        ds.clearFilter();
        ds.clearParams();
        ds.open();
        EXPECT_EQ(rowsOf(ds), eager({}));
    }
}

}  // namespace
