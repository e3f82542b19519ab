/*
 * Checks db::Connection against temporary encrypted files: opening and refusing, transactions and
 * savepoints, parameter binding, and the reuse of prepared statements. The first tests build a
 * TempDb of their own because they close, reopen or read the file itself; the later ones use a
 * fixture that passes kSchema to the harness, so both tables exist when a test starts. Results are
 * mostly read back with fresh queries, so a test sees what was stored and not just what a call
 * reported. Blocks within one test build on each other: rows left by one are counted by the next.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <cstring>

#include "db/connection.h"
#include "db/statement.h"
#include "tempdb.h"

using harness::TempDb;

namespace {

// The unique nocase column is the usual way to make a statement fail here: 'CJ1' followed by 'cj1'
// violates it. The NOT NULL column of the second table does the same for a parameter left unbound.
const QString kSchema = QStringLiteral(
    "create table [单据] ([编号] integer primary key, [单据号] text collate nocase unique, [金额] real);"
    "create table [明细] ([单据号] text collate nocase not null, [数量] real);");

// Opening must refuse a file it cannot read, with a clear message that never carries the key.
TEST(ConnectionOpen, RefusesWhatItCannotRead) {
    // The harness's own connection is closed first, so that the refused opens and the final good
    // one work on a file this test holds nowhere else.
    TempDb good(kSchema);
    good.connection().close();
    good.notADatabase("junk.vkd");

    struct Case {
        const char* name;
        QString path;
        QString key;
    } cases[] = {
        {"wrong key", good.path(), QStringLiteral("not-the-key-4711")},
        {"not a database", good.filePath("junk.vkd"), QStringLiteral("some-key-4711")},
        {"missing file", good.filePath("missing.vkd"), QStringLiteral("some-key-4711")},
        {"empty key", good.path(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db::Connection conn;
        // The message has to be inspected, so this is a try block and not EXPECT_THROW.
        // ADD_FAILURE records the error and goes on, which lets the remaining cases run.
        try {
            conn.open(c.path, c.key);
            ADD_FAILURE() << "opened";
        } catch (const db::Error& e) {
            EXPECT_FALSE(e.text().isEmpty());
            // A string contains the empty string, so the empty-key case would fail this check
            // without the guard.
            if (!c.key.isEmpty()) {
                EXPECT_FALSE(e.text().contains(c.key));
            }
            EXPECT_FALSE(e.text().contains(good.key()));
        }
        EXPECT_FALSE(conn.isOpen());
    }
    EXPECT_FALSE(QFileInfo::exists(good.filePath("missing.vkd"))) << "open() must not create a file";

    // After the refusals the real key must still open the file with its contents intact. The
    // unique index has type 'index' in sqlite_master, so the count is 2.
    db::Connection conn;
    conn.open(good.path(), good.key());
    EXPECT_EQ(conn.scalar("select count(*) from sqlite_master where type='table'").toInt(), 2);
}

TEST(ConnectionOpen, FileIsEncryptedOnDisk) {
    TempDb t(kSchema);
    t.connection().exec("insert into [单据] ([单据号], [金额]) values ('CJ2401010001', 12.5)");
    // Closing the last connection moves the write-ahead log into the main file. Without it the row
    // might still be in the log alone, and the search below would find nothing whether the file
    // was encrypted or not.
    t.connection().close();
    QFile f(t.path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray all = f.readAll();
    EXPECT_FALSE(all.startsWith("SQLite format 3"));
    EXPECT_FALSE(all.contains("CJ2401010001"));
}

TEST(ConnectionOpen, CreateRefusesAnExistingFile) {
    TempDb t(kSchema);
    db::Connection other;
    EXPECT_THROW(other.create(t.path(), "k"), db::Error);
}

TEST(ConnectionOpen, UsesWriteAheadLogAndFullSync) {
    TempDb t;
    EXPECT_EQ(t.connection().scalar("pragma journal_mode").toString(), "wal");
    // 2 is SQLite's number for FULL. This setting belongs to the connection, while the WAL mode is
    // recorded in the file, so the mode is read again after the reopen.
    EXPECT_EQ(t.connection().scalar("pragma synchronous").toInt(), 2);
    t.reopen();
    EXPECT_EQ(t.connection().scalar("pragma journal_mode").toString(), "wal");
}

// Fixture for the tests that need just an open connection with both tables. count() pastes the
// table name into the statement, since a name cannot be a bound parameter, so callers pass it with
// its brackets.
class ConnectionTest : public harness::TempDbTest {
protected:
    QString schema() const override { return kSchema; }
    int count(const QString& table) { return conn().scalar("select count(*) from " + table).toInt(); }
};

// Round(x) of the statements rounds halves to the even neighbour; round(x, n) stays the engine's.
TEST_F(ConnectionTest, RoundTakesHalvesToTheEvenNeighbour) {
    // The divided cases show the effect on a result: 12.5 goes to 12 and gives 0.12, where
    // rounding halves up would give 0.13. 37.5 goes to 38 either way. The two-argument form still
    // takes 2.5 to 3.
    const std::pair<const char*, double> cases[] = {
        {"Round(2.5)", 2}, {"Round(3.5)", 4}, {"Round(-2.5)", -2}, {"Round(12.5)/100", 0.12},
        {"Round(37.5)/100", 0.38}, {"Round(2.4999)", 2}, {"round(2.5, 0)", 3}};
    for (const auto& [expr, expected] : cases)
        EXPECT_DOUBLE_EQ(conn().scalar(QStringLiteral("select ") + expr).toDouble(), expected) << expr;
    EXPECT_TRUE(conn().scalar("select Round(null)").isNull());
}

TEST_F(ConnectionTest, FailingStatementInsideTransactionLeavesNoneOfItsRows) {
    try {
        db::Transaction t(conn());
        conn().exec("insert into [单据] ([单据号]) values (:djh)", {{"djh", "CJ1"}});
        conn().exec("insert into [明细] ([单据号], [数量]) values (:djh, 2)", {{"djh", "CJ1"}});
        // This insert throws before commit() is reached. The Transaction is destroyed while the
        // exception unwinds, before the catch block runs, and that undoes the two good inserts as
        // well.
        conn().exec("insert into [单据] ([单据号]) values (:djh)", {{"djh", "cj1"}});   // unique, nocase
        t.commit();
        FAIL() << "duplicate accepted";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.text().contains("UNIQUE")) << e.text().toStdString();
    }
    EXPECT_FALSE(conn().inTransaction());
    EXPECT_EQ(count("[单据]"), 0);
    EXPECT_EQ(count("[明细]"), 0);
}

TEST_F(ConnectionTest, AnInnerTransactionJoinsTheOuterOne) {
    auto names = [&] { return conn().scalar("select group_concat([单据号], ',') from [单据]").toString(); };
    {
        db::Transaction outer(conn());
        conn().exec("insert into [单据] ([单据号]) values ('A')");
        {
            db::Transaction inner(conn());
            conn().exec("insert into [单据] ([单据号]) values ('B')");
            inner.commit();
        }
        // The inner commit() writes nothing for good: the transaction stays open, without a
        // failure mark, until the outer level ends. That level never commits here, so both rows
        // go.
        EXPECT_TRUE(conn().inTransaction());
        EXPECT_FALSE(conn().rollbackOnly());
    }   // the outer rollback takes the inner one's rows with it
    EXPECT_EQ(count("[单据]"), 0);

    // An inner level that ends in an error fails the whole transaction: nothing of it is written.
    {
        db::Transaction outer(conn());
        conn().exec("insert into [单据] ([单据号]) values ('A')");
        try {
            // The inner level is destroyed before the catch block is entered. Swallowing the error
            // therefore cannot hide it: the connection is already marked rollback-only.
            db::Transaction inner(conn());
            conn().exec("insert into [明细] ([单据号], [数量]) values ('A', 1)");
            conn().exec("insert into [单据] ([单据号]) values ('a')");   // unique, nocase
            inner.commit();
        } catch (const db::Error&) {
        }
        EXPECT_TRUE(conn().inTransaction());
        EXPECT_TRUE(conn().rollbackOnly());
        conn().exec("insert into [单据] ([单据号]) values ('C')");   // the caller carries on regardless
        // commit() on a marked transaction both throws and ends it, so the connection is out of
        // the transaction before outer leaves its scope. Rows A and C and the detail row are all
        // lost.
        EXPECT_THROW(outer.commit(), db::Error);
        EXPECT_FALSE(conn().inTransaction());
    }
    EXPECT_EQ(count("[单据]"), 0);
    EXPECT_EQ(count("[明细]"), 0);

    // The failure ends with its transaction: the next one commits as usual.
    {
        db::Transaction t(conn());
        conn().exec("insert into [单据] ([单据号]) values ('D')");
        EXPECT_FALSE(conn().rollbackOnly());
        t.commit();
    }
    EXPECT_EQ(names(), "D");
}

TEST_F(ConnectionTest, ANamedSavepointUndoesOnlyWhatFollowedIt) {
    auto names = [&] { return conn().scalar("select group_concat([单据号], ',') from [单据]").toString(); };
    {
        db::Transaction outer(conn());
        conn().exec("insert into [单据] ([单据号]) values ('A')");
        try {
            // The savepoint must be declared before the inner transaction. Destruction runs in
            // reverse, so the inner level first sets the failure mark, then the savepoint rolls
            // back and clears it, because the failure came after the savepoint began.
            db::Savepoint sp(conn(), "optional_step");
            conn().exec("insert into [单据] ([单据号]) values ('B')");
            db::Transaction inner(conn());   // a failing inner level is undone with the savepoint
            conn().exec("insert into [单据] ([单据号]) values ('b')");
            inner.commit();
            sp.release();
        } catch (const db::Error&) {
        }
        EXPECT_FALSE(conn().rollbackOnly());
        {
            db::Savepoint sp(conn(), "kept_step");
            conn().exec("insert into [单据] ([单据号]) values ('C')");
            sp.release();
        }
        outer.commit();
    }
    EXPECT_EQ(names(), "A,C");
    EXPECT_FALSE(conn().inTransaction());

    // A savepoint keeps an earlier failure: rolling back to it does not make a failed transaction good.
    {
        db::Transaction outer(conn());
        { db::Transaction failed(conn()); }
        {
            db::Savepoint sp(conn(), "after_failure");
            conn().exec("insert into [单据] ([单据号]) values ('E')");
        }
        EXPECT_TRUE(conn().rollbackOnly());
        EXPECT_THROW(outer.commit(), db::Error);
    }
    EXPECT_EQ(names(), "A,C");

    // Outside a transaction a savepoint is one of its own.
    {
        // With no release() the row F is undone at the end of the block. The next block differs
        // just in calling release(), which commits G.
        db::Savepoint sp(conn(), "alone");
        conn().exec("insert into [单据] ([单据号]) values ('F')");
    }
    {
        db::Savepoint sp(conn(), "alone");
        conn().exec("insert into [单据] ([单据号]) values ('G')");
        sp.release();
    }
    EXPECT_EQ(names(), "A,C,G");
    EXPECT_FALSE(conn().inTransaction());

    // A savepoint name has to stand in the statement text, so whatever is not a plain ASCII
    // identifier is refused: empty, with a space, starting with a digit, carrying more SQL, or
    // non-ASCII. The refusal must not leave a transaction open.
    for (const char* bad : {"", "two words", "1st", "x;drop table [单据]", "名字"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(db::Savepoint(conn(), QString::fromUtf8(bad)), db::Error);
        EXPECT_FALSE(conn().inTransaction());
    }
    EXPECT_EQ(count("[单据]"), 3);
}

// A text kept by its address is checked by its bytes: a buffer used again for another text gets the
// statement of what it holds now.
TEST_F(ConnectionTest, ATextFoundByItsAddressIsCheckedByItsBytes) {
    char text[32];
    auto valueOf = [&](const char* sql) {
        db::Statement& st = conn().prepare(sql);
        EXPECT_TRUE(st.step());
        // The value is copied out before reset(), which ends the row. The reset leaves the cached
        // statement ready for the next call.
        const int v = st.value(0).toInt();
        st.reset();
        return v;
    };
    std::strcpy(text, "select 1");
    EXPECT_EQ(valueOf(text), 1);
    EXPECT_EQ(valueOf(text), 1);
    // Same address, new bytes: a lookup by address alone would run the old statement and return 1.
    std::strcpy(text, "select 2");
    EXPECT_EQ(valueOf(text), 2);
    EXPECT_EQ(valueOf("select 1"), 1);
    conn().close();
    conn().open(tmp().path(), tmp().key());   // the statements went with the old handle
    EXPECT_EQ(valueOf(text), 2);
}

TEST_F(ConnectionTest, ParametersCarryTheirTypes) {
    // type is what SQLite's typeof() reports for the bound value, and stored is what comes back.
    // Integers return as 64-bit values; 1 << 40 would become 0 if it were narrowed to 32 bits on
    // the way.
    struct Case {
        const char* name;
        QVariant value;
        const char* type;
        QVariant stored;
    } cases[] = {
        {"null", QVariant(), "null", QVariant()},
        {"bool", true, "integer", qlonglong(1)},
        {"int", 42, "integer", qlonglong(42)},
        {"int64", qlonglong(1) << 40, "integer", qlonglong(1) << 40},
        {"double", 2.5, "real", 2.5},
        {"text", QStringLiteral("红色 'x' %"), "text", QStringLiteral("红色 'x' %")},
        {"empty text is not null", QString(), "text", QString("")},
        {"date", QDate(2024, 3, 5), "text", QStringLiteral("2024-03-05")},
        {"date-time", QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9)), "text", QStringLiteral("2024-03-05 07:08:09")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(conn().scalar("select typeof(:v)", {{"v", c.value}}).toString(), c.type);
        const QVariant back = conn().scalar("select :v", {{"v", c.value}});
        // An invalid QVariant stands for SQL NULL in the table. It is tested with isNull() because
        // a NULL cell comes back as a valid but null variant.
        if (!c.stored.isValid())
            EXPECT_TRUE(back.isNull());
        else
            EXPECT_EQ(back, c.stored);
    }
}

TEST_F(ConnectionTest, SameParameterTwiceAndUnknownParameter) {
    EXPECT_EQ(conn().scalar("select :a + :a", {{"a", 20}}).toInt(), 40);
    // The misspelt name must be an error. If it were ignored, :djh would stay unbound and a row
    // with a NULL number would be written.
    EXPECT_THROW(conn().exec("insert into [单据] ([单据号]) values (:djh)", {{"dhj", "x"}}), db::Error);
    EXPECT_EQ(count("[单据]"), 0);
}

TEST_F(ConnectionTest, CachedStatementForgetsEarlierBindings) {
    const QString sql = "insert into [明细] ([单据号], [数量]) values (:djh, :sl)";
    conn().exec(sql, {{"djh", "A"}, {"sl", 3}});
    // The cached statement is reused; :sl must not keep 3 and the NOT NULL column must see its NULL.
    conn().exec(sql, {{"djh", "B"}});
    EXPECT_TRUE(conn().scalar("select [数量] from [明细] where [单据号]='B'").isNull());
    // Here :djh has no value. Had the 'B' of the previous run survived, the insert would succeed
    // instead of hitting the NOT NULL column.
    EXPECT_THROW(conn().exec(sql, {{"sl", 1}}), db::Error);
}

TEST_F(ConnectionTest, ErrorsCarryTheEngineMessage) {
    try {
        conn().exec("select * from [没有这个表]");
        FAIL();
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.text().contains("no such table")) << e.text().toStdString();
    }
    // A text with two statements is refused as a whole, and commit() without an open transaction
    // is an error too.
    EXPECT_THROW(conn().exec("select 1; select 2"), db::Error);
    EXPECT_THROW(conn().commit(), db::Error);
}

TEST_F(ConnectionTest, LastInsertIdAndScalarOfNoRow) {
    conn().exec("insert into [单据] ([单据号]) values ('A')");
    conn().exec("insert into [单据] ([单据号]) values ('B')");
    EXPECT_EQ(conn().lastInsertId(), 2);
    EXPECT_EQ(conn().changes(), 1);
    // Callers can tell the two cases apart: no row gives an invalid variant, a row holding NULL
    // gives a valid one that is null.
    EXPECT_FALSE(conn().scalar("select [编号] from [单据] where [单据号]='none'").isValid());
    const QVariant nullRow = conn().scalar("select [金额] from [单据] where [单据号]='A'");
    EXPECT_TRUE(nullRow.isValid());
    EXPECT_TRUE(nullRow.isNull());
}

}  // namespace

namespace {

// The one-row read and the counted run reuse cached statements: a second call with other values must not
// see the first call's bindings or its unfinished step.
TEST_F(ConnectionTest, ReadRowAndExecuteThroughTheCache) {
    for (const char* n : {"A1", "A2", "A3"}) conn().exec("insert into [单据] ([单据号],[金额]) values(:n, 5)", {{"n", n}});
    const QString read = QStringLiteral("select [单据号],[金额] from [单据] where [金额]>=:m order by [编号]");
    const auto first = conn().readRow(read, {{"m", 1}});
    ASSERT_TRUE(first);
    EXPECT_EQ((*first)[0].toString(), "A1");
    EXPECT_EQ((*first)[1].toDouble(), 5);
    // No price reaches 6, so the result is empty. A leftover binding of 1 would return A1 again,
    // as would a statement not reset after its first row.
    EXPECT_FALSE(conn().readRow(read, {{"m", 6}}));

    const QString update = QStringLiteral("update [单据] set [金额]=:v where [单据号]<>:n");
    // The first update sets A1 and A3 to 7, the second sets A2 and A3 to 8, two rows each time.
    // That leaves 7, 8 and 8, the total checked at the end. The delete matches nothing and must
    // report 0, not the earlier 2.
    EXPECT_EQ(conn().execute(update, {{"v", 7}, {"n", "A2"}}), 2);
    EXPECT_EQ(conn().execute(update, {{"v", 8}, {"n", "A1"}}), 2);
    EXPECT_EQ(conn().execute("delete from [单据] where [单据号]='没有'"), 0);
    EXPECT_EQ(conn().scalar("select total([金额]) from [单据]").toDouble(), 8 + 8 + 7);
}

}  // namespace
