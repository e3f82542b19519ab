/*
 * Checks db::Dataset, a cursor over the rows of a select that can write edits back to the table
 * behind them. A test opens a dataset on the fixture's connection, moves or filters it, changes a
 * row between edit() or append() and post() or cancel(), and then often compares the dataset with
 * the table through conn(). Both sides matter because they can differ: a filter works on rows
 * already read, and batch mode holds changes back until applyUpdates(). The last tests cover text
 * cells, which must stay correct after the dataset has changed or closed.
 */
#include <gtest/gtest.h>


#include "db/dataset.h"
#include "tempdb.h"

using db::Dataset;

namespace {

// The expected lists depend on these rows. The goods get the keys 1 to 4 and the prices 10, 20, 30
// and 5; one name holds a quote, a star and a percent sign, and one code is in lower case to test
// case folding. A new row here changes many counts below.
const QString kSchema = QStringLiteral(
    "create table [商品信息] ([编号] integer primary key, [商品编号] text collate nocase unique,"
    " [商品名称] text collate nocase, [单价] real default 0, [禁用] text collate nocase default '否');"
    "create table [商品类型] ([类别编号] integer primary key, [类别名称] text collate nocase);"
    "create table [临时单据] ([商品编号] text collate nocase, [数量] real);"
    "insert into [商品信息] ([商品编号], [商品名称], [单价]) values"
    " ('A001', '红茶', 10), ('A002', 'Tea''s * 100%', 20), ('b003', '绿茶 TEA', 30), ('A004', '100 percent', 5);"
    "insert into [商品类型] ([类别名称]) values ('饮料'), ('食品');");

// Records how often a dataset's signals fire, and the last row they named.
struct Spy {
    // lastCurrent starts at -2 because -1 is a real answer, sent when no row is current. A value
    // of -2 thus means that no signal has arrived.
    int opened = 0, closed = 0, resets = 0, rowChanges = 0, currentChanges = 0, lastCurrent = -2;
    // The lambdas write to the object they captured, so a copy of a Spy would never count. Build
    // it right before the steps to be measured, as signals sent earlier are missed.
    explicit Spy(Dataset& ds) {
        QObject::connect(&ds, &Dataset::opened, [this] { ++opened; });
        QObject::connect(&ds, &Dataset::closed, [this] { ++closed; });
        QObject::connect(&ds, &Dataset::rowsReset, [this] { ++resets; });
        QObject::connect(&ds, &Dataset::rowChanged, [this](int) { ++rowChanges; });
        QObject::connect(&ds, &Dataset::currentChanged, [this](int r) {
            ++currentChanges;
            lastCurrent = r;
        });
    }
};

class DatasetTest : public harness::TempDbTest {
protected:
    QString schema() const override { return kSchema; }
    // Walks all visible rows and leaves the dataset at eof on the last one. A test that needs a
    // certain row afterwards has to move there again.
    QStringList column(Dataset& ds, const QString& name) {
        QStringList out;
        for (ds.first(); !ds.eof(); ds.next()) out << ds.fieldText(name);
        return out;
    }
};

TEST_F(DatasetTest, WalksRowsInSelectOrder) {
    Dataset ds(&conn(), "select [商品编号], [商品名称] as 名称, [单价] from [商品信息] order by [编号]");
    ds.open();
    EXPECT_EQ(ds.fieldNames(), QStringList({"商品编号", "名称", "单价"}));
    EXPECT_EQ(ds.recordCount(), 4);
    EXPECT_EQ(ds.recNo(), 1);
    EXPECT_EQ(column(ds, "商品编号"), QStringList({"A001", "A002", "b003", "A004"}));
    EXPECT_TRUE(ds.eof());
    EXPECT_EQ(ds.recNo(), 4);                  // eof stays on the last row
    // From row 4, prior() goes to row 3, which is b003. Moving back from the end works although
    // the walk had reached eof.
    ds.last();
    ds.prior();
    EXPECT_EQ(ds.field(0).toString(), "b003");
    EXPECT_DOUBLE_EQ(ds.field("单价").toDouble(), 30);
    EXPECT_EQ(ds.field("名称").toString(), "绿茶 TEA");
    EXPECT_THROW(ds.field("商品名称"), db::Error);   // aliased away
    EXPECT_THROW(ds.field(3), db::Error);
    // locate() ignores ASCII case for text, so B003 finds the row stored as b003. A search without
    // a match returns false and does not throw.
    EXPECT_TRUE(ds.locate("商品编号", "B003"));
    EXPECT_EQ(ds.recNo(), 3);
    EXPECT_FALSE(ds.locate("商品编号", "Z9"));
}

TEST_F(DatasetTest, EmptyResultIsSafeToRead) {
    Dataset ds(&conn(), "select * from [商品信息] where [编号] < 0");
    ds.open();
    EXPECT_TRUE(ds.isEmpty());
    EXPECT_TRUE(ds.eof());
    EXPECT_TRUE(ds.bof());
    EXPECT_EQ(ds.recNo(), 0);
    // With no current row a known column reads as null, and moving does nothing. Changing a row is
    // different: edit() and remove() throw because there is nothing to act on.
    EXPECT_TRUE(ds.field("商品编号").isNull());
    ds.next();
    ds.prior();
    ds.last();
    EXPECT_EQ(ds.currentRow(), -1);
    EXPECT_THROW(ds.edit(), db::Error);
    EXPECT_THROW(ds.remove(), db::Error);
}

TEST_F(DatasetTest, FilterMatchesTypedCharactersLiterally) {
    Dataset ds(&conn(), "select * from [商品信息] order by [编号]");
    ds.open();
    // As wildcards these characters would match too much: '100%' would also find '100 percent',
    // and '_' would find all four names. In the "and" case 茶 leaves A001 and b003, and a price
    // above 15 leaves b003.
    struct Case {
        const char* name;
        db::Filter filter;
        QStringList codes;
    } cases[] = {
        {"quote", db::contains("商品名称", "'"), {"A002"}},
        {"star is no wildcard", db::contains("商品名称", "*"), {"A002"}},
        {"percent is no wildcard", db::contains("商品名称", "100%"), {"A002"}},
        {"underscore is no wildcard", db::contains("商品名称", "_"), {}},
        {"ASCII case folds", db::contains("商品名称", "tea"), {"A002", "b003"}},
        {"starts with", db::startsWith("商品编号", "a00"), {"A001", "A002", "A004"}},
        {"equals text ignores ASCII case", db::equals("商品编号", "B003"), {"b003"}},
        {"equals number", db::equals("单价", 20), {"A002"}},
        {"or", db::contains("商品名称", "红") || db::contains("商品编号", "4"), {"A001", "A004"}},
        {"and", db::contains("商品名称", "茶") && db::greater("单价", 15.0), {"b003"}},
        {"not", !db::contains("商品名称", "茶"), {"A002", "A004"}},
        {"empty side ignored", db::Filter() && db::less("单价", 10), {"A004"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each call replaces the filter of the previous case and starts from all rows read, so the
        // cases do not narrow one another.
        ds.setFilter(c.filter);
        EXPECT_EQ(column(ds, "商品编号"), c.codes);
        EXPECT_EQ(ds.recordCount(), c.codes.size());
    }
}

TEST_F(DatasetTest, FilterNarrowsWithoutRereadingAndStaysAcrossReopen) {
    Dataset ds(&conn(), "select * from [商品信息] order by [编号]");
    ds.open();
    Spy spy(ds);
    ds.setFilter(db::contains("商品名称", "茶"));
    EXPECT_EQ(ds.recordCount(), 2);
    EXPECT_GE(spy.resets, 1);
    // Rows added behind the dataset's back do not show until it reads again.
    conn().exec("insert into [商品信息] ([商品编号], [商品名称]) values ('C1', '花茶')");
    // The new filter matches A001, b003 and A004 among the rows in memory. A count of 4 would mean
    // that the dataset had read the table again and picked up C1.
    ds.setFilter(db::contains("商品名称", "茶") || db::equals("商品编号", "A004"));
    EXPECT_EQ(ds.recordCount(), 3);
    ds.close();
    ds.open();
    EXPECT_EQ(ds.recordCount(), 4);            // the filter held across the reopen, now with C1
    ds.clearFilter();
    EXPECT_EQ(ds.recordCount(), 5);
    EXPECT_EQ(ds.recNo(), 1);
}

TEST_F(DatasetTest, FilterOnUnknownColumnIsRefusedAndForgotten) {
    Dataset ds(&conn(), "select * from [商品信息]");
    ds.open();
    // The filter is refused when it is set, and the dataset must not keep it: the rows stay
    // unfiltered and filter() is empty.
    EXPECT_THROW(ds.setFilter(db::contains("没有", "x")), db::Error);
    EXPECT_TRUE(ds.filter().isEmpty());
    EXPECT_EQ(ds.recordCount(), 4);
}

TEST_F(DatasetTest, EditThroughAliasChangesTheBaseColumnOfTheRightRow) {
    // The condition drops one row and the order is reversed, so positions in the dataset do not
    // match the table's: A002 is the second of three rows either way, but its neighbours are
    // swapped. The names are aliases, which the write has to map back to the real columns.
    Dataset ds(&conn(), "select [商品编号] as 编码, [商品名称] as 名称 from [商品信息] where [单价] >= :p order by [编号] desc");
    ds.param("p", 10).open();
    ASSERT_TRUE(ds.isEditable());
    EXPECT_EQ(ds.baseTable(), "商品信息");
    ASSERT_TRUE(ds.locate("编码", "A002"));
    Spy spy(ds);
    ds.edit();
    ds.setField("名称", "乌龙茶");
    ds.post();
    EXPECT_GE(spy.rowChanges, 1);
    EXPECT_EQ(ds.field("名称").toString(), "乌龙茶");
    // The inner select fixes the order before group_concat joins the names. Reading the whole
    // table shows that one row changed and the others did not.
    EXPECT_EQ(conn().scalar("select group_concat([商品名称], '|') from (select [商品名称] from [商品信息] order by [编号])").toString(),
              "红茶|乌龙茶|绿茶 TEA|100 percent");
}

TEST_F(DatasetTest, PostRereadsStoredTypesAndAppendGetsDefaults) {
    Dataset ds(&conn(), "select * from [商品信息] order by [编号]");
    ds.open();
    ds.append();
    ds.setField("商品编号", "N1");
    ds.post();
    EXPECT_EQ(ds.recordCount(), 5);
    // The key was never set. The table assigned 5, the number after the highest key, and post()
    // read it back together with the other stored values.
    EXPECT_EQ(ds.field("编号").toInt(), 5);
    EXPECT_EQ(ds.field("禁用").toString(), "否");      // the table's default, read back
    ds.edit();
    ds.setField("单价", "12.5");                        // text into a REAL column
    ds.post();
    // SQLite converts the text to a number when it stores it in a REAL column. A dataset that kept
    // what setField() was given would still return a string here.
    EXPECT_EQ(ds.field("单价").typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(ds.field("单价").toDouble(), 12.5);
}

TEST_F(DatasetTest, AppendToKeylessTableKeepsTableOrder) {
    Dataset ds(&conn(), "select * from [临时单据]");
    ds.open();
    for (const char* code : {"Z", "A", "M"}) {
        ds.append();
        ds.setField(0, code);
        ds.setField(1, 1);
        ds.post();
    }
    EXPECT_EQ(column(ds, "商品编号"), QStringList({"Z", "A", "M"}));
    // Row A is removed from the middle and the row after it, M, becomes current. B then goes to
    // the end, and the reopened dataset must show the same order as the table.
    ds.first();
    ds.next();
    ds.remove();
    EXPECT_EQ(ds.field(0).toString(), "M");
    ds.append();
    ds.setField(0, "B");
    ds.post();
    ds.close();
    ds.open();
    EXPECT_EQ(column(ds, "商品编号"), QStringList({"Z", "M", "B"}));
}

TEST_F(DatasetTest, FailedPostStaysInEditAndCancelRestores) {
    Dataset ds(&conn(), "select * from [商品信息] order by [编号]");
    ds.open();
    ds.edit();
    // This clashes with A002. The failed post() keeps the edit open so that the values can be
    // corrected or dropped; cancel() brings back A001.
    ds.setField("商品编号", "a002");                    // unique, case-insensitive
    EXPECT_THROW(ds.post(), db::Error);
    EXPECT_EQ(ds.state(), Dataset::State::Edit);
    ds.cancel();
    EXPECT_EQ(ds.field("商品编号").toString(), "A001");
    ds.append();
    ds.setField("商品编号", "A001");
    EXPECT_THROW(ds.post(), db::Error);
    // For an appended row cancel() takes the row itself away, so the count returns to 4 in the
    // dataset, and the table never had a fifth.
    ds.cancel();
    EXPECT_EQ(ds.recordCount(), 4);
    EXPECT_EQ(conn().scalar("select count(*) from [商品信息]").toInt(), 4);
}

TEST_F(DatasetTest, SetFieldOutsideEditIsRefused) {
    Dataset ds(&conn(), "select * from [商品信息]");
    ds.open();
    // Without edit() or append() there is no post() to write the value, so the call is refused.
    EXPECT_THROW(ds.setField("商品名称", "x"), db::Error);
}

TEST_F(DatasetTest, JoinsGroupsAndExpressionsAreReadOnly) {
    // In these results a row does not stand for one row of one table, or a column is computed. One
    // computed column is enough to make the whole dataset read-only, even if the other column
    // could be written.
    const char* texts[] = {
        "select [商品信息].[商品编号], [商品类型].[类别名称] from [商品信息], [商品类型]",
        "select distinct [商品名称] from [商品信息]",
        "select [商品名称] from [商品信息] group by [商品名称]",
        "select [商品编号] from [商品信息] union select [类别名称] from [商品类型]",
        "select [商品编号], [单价] * 2 as 双价 from [商品信息]",
        "select count(*) from [商品信息]",
        "select x.[商品编号] from (select [商品编号] from [商品信息]) x",
    };
    for (const char* t : texts) {
        SCOPED_TRACE(t);
        Dataset ds(&conn(), t);
        ds.open();
        EXPECT_FALSE(ds.isEditable());
        EXPECT_THROW(ds.edit(), db::Error);
        EXPECT_THROW(ds.append(), db::Error);
    }
    // A word in a name or literal is not a clause, and a table alias still edits.
    const char* editable[] = {
        "select [商品编号], [商品名称] from [商品信息] where [商品名称] <> 'group by distinct'",
        "select s.[商品编号], s.[商品名称] from [商品信息] s order by 1",
        "select [商品编号] from [商品信息] where [编号] in (select [类别编号] from [商品类型] group by 1)",
    };
    for (const char* t : editable) {
        SCOPED_TRACE(t);
        Dataset ds(&conn(), t);
        ds.open();
        EXPECT_TRUE(ds.isEditable());
        ds.edit();
        // Each of the three texts starts on the row with key 1 and adds one x to its code. The
        // final A001xxx shows that all three edits reached that row.
        ds.setField(0, QString(ds.field(0).toString() + "x"));
        ds.post();
    }
    EXPECT_EQ(conn().scalar("select [商品编号] from [商品信息] where [编号]=1").toString(), "A001xxx");
}

TEST_F(DatasetTest, OrdinalOrderStillSortsByTheFirstColumn) {
    Dataset ds(&conn(), "select [商品编号], [商品名称] from [商品信息] order by 1 desc");
    ds.open();
    ASSERT_TRUE(ds.isEditable());
    // The dataset needs the row's key for editing, but must not put it before the selected
    // columns. Otherwise "order by 1 desc" would sort by key and give A004, b003, A002, A001.
    EXPECT_EQ(column(ds, "商品编号"), QStringList({"b003", "A004", "A002", "A001"}));
    EXPECT_EQ(ds.fieldCount(), 2);              // the key column stays hidden
}

TEST_F(DatasetTest, ParametersOfOneUseDoNotLeakIntoTheNext) {
    Dataset change(&conn());
    change.setSql("select * from [商品信息] where [单价] > :p");
    change.param("p", 15).open();
    EXPECT_EQ(change.recordCount(), 2);
    change.close();
    // Same parameter name, new text: without a new value it must be NULL, not 15.
    change.setSql("select * from [商品信息] where [单价] > :p or :p is null");
    change.open();
    EXPECT_EQ(change.recordCount(), 4);
    change.close();
    change.setSql("update [商品信息] set [禁用] = :jy where [商品编号] = :spbh");
    change.param("spbh", "A001").param("jy", "是").execSql();
    change.setSql("select [禁用] from [商品信息] where [商品编号] = :spbh");
    EXPECT_THROW(change.param("jy", "是").open(), db::Error);   // a parameter the text does not have
    // Drops the refused jy, so that the last text is opened with the one parameter it has. 'a001'
    // finds A001 because the column is nocase.
    change.clearParams();
    change.param("spbh", "a001").open();
    EXPECT_EQ(change.field("禁用").toString(), "是");
}

TEST_F(DatasetTest, RefreshKeepsTheCurrentRow) {
    Dataset ds(&conn(), "select * from [商品信息] order by [单价]");
    ds.open();
    // Ordered by price, A002 is third, after 5 and 10. The update makes it the cheapest, so
    // refresh() must find the row again by its identity: staying at position 3 would land on
    // another article.
    ASSERT_TRUE(ds.locate("商品编号", "A002"));
    conn().exec("update [商品信息] set [单价] = 1 where [商品编号] = 'A002'");
    ds.refresh();
    EXPECT_EQ(ds.field("商品编号").toString(), "A002");
    EXPECT_EQ(ds.recNo(), 1);
}

TEST_F(DatasetTest, BatchUpdatesWriteOnlyOnApply) {
    Dataset ds(&conn(), "select [商品编号], [单价] from [商品信息] order by [编号]");
    ds.setBatchUpdates(true);
    ds.open();
    ds.edit();
    ds.setField("单价", 99);
    ds.post();
    ds.next();
    // next() has moved to A002, which is removed here. With N1 appended the dataset holds 4 - 1 +
    // 1 = 4 rows, as many as before, so the table has to be checked by price and not by count
    // alone.
    ds.remove();
    ds.append();
    ds.setField("商品编号", "N1");
    ds.post();
    EXPECT_TRUE(ds.hasPendingUpdates());
    EXPECT_EQ(ds.recordCount(), 4);
    EXPECT_DOUBLE_EQ(conn().scalar("select [单价] from [商品信息] where [编号]=1").toDouble(), 10);
    EXPECT_EQ(conn().scalar("select count(*) from [商品信息]").toInt(), 4);

    ds.applyUpdates();
    EXPECT_FALSE(ds.hasPendingUpdates());
    EXPECT_DOUBLE_EQ(conn().scalar("select [单价] from [商品信息] where [编号]=1").toDouble(), 99);
    EXPECT_EQ(conn().scalar("select group_concat([商品编号], ',') from (select [商品编号] from [商品信息] order by [编号])").toString(),
              "A001,b003,A004,N1");
    // The dataset shows the applied rows without being reopened, in the same order as the table.
    EXPECT_EQ(column(ds, "商品编号"), QStringList({"A001", "b003", "A004", "N1"}));
}

TEST_F(DatasetTest, FailedApplyWritesNothingAndKeepsTheChanges) {
    Dataset ds(&conn(), "select [商品编号], [单价] from [商品信息] order by [编号]");
    ds.setBatchUpdates(true);
    ds.open();
    ds.edit();
    ds.setField("单价", 99);
    ds.post();
    ds.last();
    ds.edit();
    // In batch mode post() does not reach the table, so the clash shows up first in
    // applyUpdates(). The price change is valid by itself but must not be written either, since
    // all changes are applied together or not at all.
    ds.setField("商品编号", "A002");            // clashes with the unique code
    ds.post();
    EXPECT_THROW(ds.applyUpdates(), db::Error);
    EXPECT_DOUBLE_EQ(conn().scalar("select [单价] from [商品信息] where [编号]=1").toDouble(), 10);
    EXPECT_TRUE(ds.hasPendingUpdates());
    // Both pending changes are dropped and the rows return to what was read. column() leaves the
    // dataset on the last row, hence the first() before the price is checked.
    ds.cancelUpdates();
    EXPECT_EQ(column(ds, "商品编号"), QStringList({"A001", "A002", "b003", "A004"}));
    ds.first();
    EXPECT_DOUBLE_EQ(ds.field("单价").toDouble(), 10);
}

TEST_F(DatasetTest, EditingTheIntegerKeyFollowsTheRow) {
    Dataset ds(&conn(), "select [编号], [商品名称] from [商品信息] order by [编号]");
    ds.open();
    ds.edit();
    // After this post the row's key is 50. If the next edit still looked for key 1, its update
    // would match no row and the new name would be lost.
    ds.setField("编号", 50);
    ds.post();
    ds.edit();
    ds.setField("商品名称", "改名");
    ds.post();
    EXPECT_EQ(conn().scalar("select [商品名称] from [商品信息] where [编号]=50").toString(), "改名");
}

TEST_F(DatasetTest, ErrorsReachTheCaller) {
    Dataset ds(&conn(), "select * from [没有这个表]");
    EXPECT_THROW(ds.open(), db::Error);
    EXPECT_FALSE(ds.isOpen());
    // After a failed open() the dataset can be given a new text. A statement that returns no rows
    // is refused by open(); execSql() is the call for those.
    ds.setSql("delete from [商品信息]");
    EXPECT_THROW(ds.open(), db::Error);         // not a select
    // A dataset without a connection can be built, but opening it or reading a field throws.
    Dataset none;
    EXPECT_THROW(none.open(), db::Error);
    EXPECT_THROW(none.field("x"), db::Error);
}

TEST_F(DatasetTest, SignalsForGrids) {
    Dataset ds(&conn(), "select * from [商品信息] order by [编号]");
    Spy spy(ds);
    ds.open();
    EXPECT_EQ(spy.opened, 1);
    EXPECT_EQ(spy.resets, 1);
    ds.next();
    // The signal carries a row index counted from 0, while recNo() counts from 1: after one next()
    // the index is 1.
    EXPECT_EQ(spy.lastCurrent, 1);
    ds.close();
    EXPECT_EQ(spy.closed, 1);
    EXPECT_EQ(spy.lastCurrent, -1);
    EXPECT_EQ(ds.recordCount(), 0);
    // On a closed dataset a grid may still ask for a cell. It gets an invalid variant and no
    // exception.
    EXPECT_EQ(ds.value(0, 0), QVariant());
}

TEST_F(DatasetTest, PostingARowOutOfTheFilterTellsGridsToRecount) {
    Dataset ds(&conn(), "select * from [商品信息] order by [编号]");
    ds.open();
    ds.setFilter(db::equals("禁用", "否"));
    ASSERT_EQ(ds.recordCount(), 4);
    // Built after open() and setFilter(), so that their resets are not counted and the one seen
    // below must come from post().
    Spy spy(ds);
    ds.edit();
    ds.setField("禁用", "是");
    ds.post();
    EXPECT_EQ(ds.recordCount(), 3);
    EXPECT_GE(spy.resets, 1);                  // a grid holding 4 rows must rebuild
    EXPECT_EQ(ds.fieldText("商品编号"), "A002");  // the next row takes the place
    EXPECT_EQ(conn().scalar("select [禁用] from [商品信息] where [商品编号]='A001'").toString(), "是");
}

}  // namespace

namespace {

// Text cells are handed out as values sharing the stored characters: each must behave as a QString of
// its own, however long it is kept and whatever happens to the dataset or to the value afterwards.
TEST_F(DatasetTest, TextValuesAreWholeStringsThatOutliveTheirRows) {
    // Long enough to need far more room than the other names, with an ending of its own so that a
    // cut-off copy is noticed.
    const QString longText = QString(5000, u'长') + QStringLiteral("end");
    conn().exec("insert into [商品信息] ([商品编号], [商品名称]) values ('L1', :t)", {{"t", longText}});
    // Bytes that are no UTF-8 (a lone continuation byte, an overlong slash, a cut-off sequence) and
    // Chinese punctuation and a character outside the basic plane.
    conn().exec("insert into [商品信息] ([商品编号], [商品名称]) values"
                " ('M1', cast(x'41802fc0af42e4b8' as text)), ('P1', '（红茶），😀'), ('E1', ''), ('N1', null)");
    Dataset ds(&conn(), "select [商品编号], [商品名称] from [商品信息] order by [编号]");
    ds.open();
    auto nameOf = [&](const char* code) {
        EXPECT_TRUE(ds.locate("商品编号", code)) << code;
        return ds.fieldText("商品名称");
    };
    // kept and keptVariant are held to the end of the test, while the dataset is moved, edited,
    // closed and opened again.
    QString kept = nameOf("A001");
    const QVariant keptVariant = ds.field("商品名称");
    EXPECT_EQ(nameOf("L1"), longText);
    // The expected value is what Qt makes of the same bytes, so invalid input is decoded as
    // QString::fromUtf8 does it.
    EXPECT_EQ(nameOf("M1"), QString::fromUtf8("\x41\x80\x2f\xc0\xaf\x42\xe4\xb8"));
    EXPECT_EQ(nameOf("P1"), QStringLiteral("（红茶），😀"));
    // An empty text and a NULL must stay apart: E1 gives an empty string that is not null, N1 a
    // null variant.
    EXPECT_FALSE(nameOf("E1").isNull());
    EXPECT_TRUE(nameOf("E1").isEmpty());
    EXPECT_TRUE(ds.field("商品名称").isValid());
    ds.locate("商品编号", "N1");
    EXPECT_TRUE(ds.field("商品名称").isNull());

    // Each value ends in a 0 as every QString does, not in its neighbour's characters.
    const QString code = nameOf("A002");
    EXPECT_EQ(code.constData()[code.size()], QChar(0));
    // fromUtf16 without a length reads up to the first 0, so a missing terminator would show as
    // extra characters.
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(code.utf16())), QStringLiteral("Tea's * 100%"));

    // Changing a value leaves the rows alone; the rows going leaves the value alone.
    QString changed = nameOf("A001");
    // Appending and then overwriting the first character must work on a private copy. A002 is read
    // again as well, since growing in place could run into the characters of another row.
    changed.append(QStringLiteral("更多"));
    changed[0] = u'黑';
    EXPECT_EQ(changed, QStringLiteral("黑茶更多"));
    EXPECT_EQ(nameOf("A001"), QStringLiteral("红茶"));
    EXPECT_EQ(nameOf("A002"), QStringLiteral("Tea's * 100%"));
    ds.locate("商品编号", "A001");
    ds.edit();
    ds.setField("商品名称", QStringLiteral("乌龙茶"));
    ds.post();
    EXPECT_EQ(ds.fieldText("商品名称"), QStringLiteral("乌龙茶"));
    ds.close();
    // The table gets a longer name and the dataset is filled once more, so that memory freed by
    // the first rows may be used again before the kept values are compared.
    conn().exec("update [商品信息] set [商品名称]='另一个名字很长的商品' where [商品编号]='A002'");
    ds.open();
    ds.close();
    EXPECT_EQ(kept, QStringLiteral("红茶"));
    EXPECT_EQ(keptVariant.toString(), QStringLiteral("红茶"));
    kept += QStringLiteral("叶");   // the last holder of its block may grow it in place
    EXPECT_EQ(kept, QStringLiteral("红茶叶"));
    EXPECT_EQ(keptVariant.toString(), QStringLiteral("红茶"));
}

// Text cells are matched where they lie; the answers are those of the folded copy QString gives.
TEST_F(DatasetTest, TextFiltersAnswerAsTheFoldedTextDoes) {
    // Only ASCII letters fold, so 'ÄB' and 'äb' stay different. '[' and '`' lie between 'Z' and
    // 'a', where the result of a comparison depends on whether letters are folded up or down.
    const QStringList cells{"Abc", "abd", "ABC", "aBcD", "ÄB", "äb", "", "中文A", "中文a", "a", "Z", "[", "`", "0012"};
    conn().exec("delete from [商品信息]");
    // The index serves as the code, so a list of matches is a list of positions in cells.
    for (int i = 0; i < cells.size(); ++i)
        conn().exec("insert into [商品信息] ([商品编号], [商品名称]) values (:c, :n)",
                    {{"c", QString::number(i)}, {"n", cells[i]}});
    Dataset ds(&conn(), "select * from [商品信息] order by [编号]");
    ds.open();
    const QStringList keys{"abc", "ABC", "b", "", "中文A", "Äb", "a", "[", "z", "12"};
    using Make = db::Filter (*)(const QString&, const QVariant&);
    // The first two take a QString and need a lambda to fit the common signature; the comparisons
    // take a QVariant already.
    const std::pair<const char*, Make> ops[] = {
        {"contains", [](const QString& c, const QVariant& v) { return db::contains(c, v.toString()); }},
        {"startsWith", [](const QString& c, const QVariant& v) { return db::startsWith(c, v.toString()); }},
        {"equals", &db::equals},          {"notEquals", &db::notEquals}, {"less", &db::less},
        {"lessOrEqual", &db::lessOrEqual}, {"greater", &db::greater},     {"greaterOrEqual", &db::greaterOrEqual},
    };
    for (const auto& [name, make] : ops) {
        for (const QString& key : keys) {
            SCOPED_TRACE(std::string(name) + " " + key.toStdString());
            // The expected list is built the slow way, by folding cell and key into new strings
            // and comparing those. For the key abc, equals gives the cells 0 and 2, startsWith 0,
            // 2 and 3. The key 12 is text, so it is contained in 0012 but not equal to it.
            const QString k = db::foldAscii(key);
            QStringList expected;
            for (int i = 0; i < cells.size(); ++i) {
                const QString c = db::foldAscii(cells[i]);
                const int cmp = c.compare(k);
                const bool hit = std::string(name) == "contains"     ? c.contains(k)
                                 : std::string(name) == "startsWith" ? c.startsWith(k)
                                 : std::string(name) == "equals"     ? cmp == 0
                                 : std::string(name) == "notEquals"  ? cmp != 0
                                 : std::string(name) == "less"       ? cmp < 0
                                 : std::string(name) == "lessOrEqual" ? cmp <= 0
                                 : std::string(name) == "greater"    ? cmp > 0
                                                                      : cmp >= 0;
                if (hit) expected << QString::number(i);
            }
            ds.setFilter(make("商品名称", key));
            // The dataset is ordered by key and the cells were inserted in index order, so both
            // lists can be compared as they are.
            EXPECT_EQ(column(ds, "商品编号"), expected);
        }
    }
}

}  // namespace
