/*
 * Provokes real SQLite failures through db::Connection and checks the db::Error that comes out.
 * The first test makes statements fail, the second makes opening and creating fail, and the third
 * calls the text functions directly without a database. They share one message shape: a Chinese
 * line, a newline, then the engine's words behind a label. The expected codes are SQLite's own
 * constants, so the code kept in the error is compared with the engine's numbering.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QDir>
#include <functional>

#include "db/connection.h"
#include "db/error.h"
#include "tempdb.h"

namespace {

// The number column is unique under nocase and XS0001 is already there, so inserting xs0001
// conflicts although the letter case differs.
const QString kSchema = QStringLiteral(
    "create table [单据] ([编号] integer primary key, [单据号] text collate nocase unique, [备注] text);"
    "insert into [单据] ([单据号]) values ('XS0001');");

// Each engine failure an operator can meet: the Chinese text of what happened and what to do first, the
// engine's own words as the one detail line, the engine's extended code kept; never the statement, never
// the key.
TEST(EngineErrors, SayWhatHappenedInChineseWithTheEngineTextAsDetail) {
    harness::TempDb t(kSchema);
    db::Connection& c = t.connection();
    struct Case {
        const char* what;
        std::function<void()> fail;
        int code;                 // extended
        const char* first;        // the start of the first line
        const char* detail;       // the start of the engine's text
    };
    // Declared outside the cases because its open transaction must outlive the lambda that starts
    // it: the lock has to hold while c fails, and the loop releases it afterwards.
    db::Connection other;
    const Case cases[] = {
        {"a number already used", [&] { c.exec("insert into [单据] ([单据号]) values ('xs0001')"); },
         SQLITE_CONSTRAINT_UNIQUE, "要保存的记录与已有的记录冲突（例如单据号已被使用），本次操作没有保存。",
         "UNIQUE constraint failed: 单据.单据号"},
        {"a full disk",
         [&] {
             // Caps the file at its present page count. The note of 30000 characters, three bytes
             // each in UTF-8, needs about 90000 bytes and so new pages, which the engine then
             // refuses as if the disk were full.
             c.scalar("pragma max_page_count=" + c.scalar("pragma page_count").toString());
             c.exec("insert into [单据] ([单据号],[备注]) values ('XS0002',:b)", {{"b", QString(30000, u'备')}});
         },
         SQLITE_FULL, "磁盘空间已满，本次操作没有保存任何数据。请清理磁盘空间后重试。", "database or disk is full"},
        {"a file held by another writer",
         [&] {
             other.open(t.path(), t.key());
             // The transaction is left open after its insert, so this connection still holds the
             // write lock when c tries to write.
             other.begin();
             other.exec("insert into [单据] ([单据号]) values ('XS0003')");
             c.exec("insert into [单据] ([单据号]) values ('XS0004')");
         },
         SQLITE_BUSY, "数据库正被其他程序或操作占用", "database is locked"},
        {"a read-only connection",
         [&] {
             // The setting belongs to this connection alone; the file itself stays writable.
             c.scalar("pragma query_only=1");
             c.exec("insert into [单据] ([单据号]) values ('XS0005')");
         },
         SQLITE_READONLY, "数据库文件不能写入，本次操作没有保存。", "attempt to write a readonly database"},
        {"anything else", [&] { c.exec("select * from [没有这个表]"); }, SQLITE_ERROR, "数据库操作失败",
         "no such table: 没有这个表"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        try {
            k.fail();
            ADD_FAILURE() << "no error";
        } catch (const db::Error& e) {
            const QStringList lines = e.text().split('\n');
            // Stops the test here on a wrong line count, since lines[1] is read below.
            ASSERT_EQ(lines.size(), 2) << e.text().toStdString();
            EXPECT_TRUE(lines[0].startsWith(QString::fromUtf8(k.first))) << e.text().toStdString();
            // The literal above pins only the beginning; this ties the whole line to the text
            // chosen for the code.
            EXPECT_EQ(lines[0], db::engineFailureText(k.code));
            EXPECT_TRUE(lines[1].startsWith("详细信息：" + QString::fromUtf8(k.detail))) << e.text().toStdString();
            EXPECT_TRUE(e.detail().startsWith(QString::fromUtf8(k.detail)));
            EXPECT_EQ(e.code(), k.code);
            EXPECT_EQ(QString::fromUtf8(e.what()), e.text());
            EXPECT_FALSE(e.text().contains("insert", Qt::CaseInsensitive)) << "never the statement";
            EXPECT_FALSE(e.text().contains("SQL"));
            EXPECT_FALSE(e.text().contains(t.key()));
        }
        // All cases share c, so each one's condition is undone whether or not it threw. A leftover
        // query_only or page cap could make a later case fail for the wrong reason.
        if (other.isOpen()) other.close();
        c.scalar("pragma query_only=0");
        c.scalar("pragma max_page_count=1073741823");
    }
    // Covers the refused inserts and also XS0003, which was written but never committed and must
    // vanish when its connection closes. A surviving row would show as a second number after a
    // comma.
    EXPECT_EQ(c.scalar("select group_concat([单据号]) from [单据]").toString(), "XS0001") << "nothing written";
}

// Opening or creating a file the engine cannot use names the file, carries the engine's code and its
// text as the detail; neither the key.
TEST(EngineErrors, OpeningCarriesTheEngineCodeAndText) {
    harness::TempDb t;
    t.notADatabase("junk.vkd");
    struct Case {
        const char* what;
        std::function<void(db::Connection&)> open;
        int code;
        const char* detail;
    };
    const Case cases[] = {
        {"not a database", [&](db::Connection& c) { c.open(t.filePath("junk.vkd"), t.key()); }, SQLITE_NOTADB,
         "file is encrypted or is not a database"},
        {"a folder that is not there", [&](db::Connection& c) { c.create(t.filePath("nowhere/new.vkd"), t.key()); },
         SQLITE_CANTOPEN, "unable to open database file"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        db::Connection c;
        try {
            k.open(c);
            ADD_FAILURE() << "opened";
        } catch (const db::Error& e) {
            // Opening may report an extended code, so only the primary code in the low byte is
            // compared: SQLITE_CANTOPEN_ISDIR is 526, and 526 & 0xff gives 14, SQLITE_CANTOPEN.
            EXPECT_EQ(e.code() & 0xff, k.code);
            EXPECT_EQ(e.detail(), QString::fromUtf8(k.detail));
            EXPECT_TRUE(e.text().startsWith("无法")) << e.text().toStdString();
            EXPECT_TRUE(e.text().endsWith("\n详细信息：" + QString::fromUtf8(k.detail))) << e.text().toStdString();
            EXPECT_FALSE(e.text().contains(t.key()));
        }
        EXPECT_FALSE(c.isOpen());
    }
}

// The program's own refusals keep their text as it is, with no code; every engine code has Chinese
// words, an extended code those of its primary one.
TEST(EngineErrors, RefusalsStayAsTheyAreAndEveryCodeHasItsWords) {
    const db::Error refusal(QStringLiteral("该单据已经进行过整单退货，不能重复退货！"));
    EXPECT_EQ(refusal.text(), "该单据已经进行过整单退货，不能重复退货！");
    // Zero is SQLITE_OK, so a refusal cannot be mistaken for an engine failure.
    EXPECT_EQ(refusal.code(), 0);
    EXPECT_TRUE(refusal.detail().isEmpty());

    const std::pair<int, const char*> cases[] = {
        {SQLITE_FULL, "磁盘空间已满"},          {SQLITE_CONSTRAINT_PRIMARYKEY, "冲突"},
        {SQLITE_BUSY_SNAPSHOT, "占用"},          {SQLITE_LOCKED, "占用"},
        {SQLITE_READONLY_DBMOVED, "不能写入"},    {SQLITE_IOERR_WRITE, "读写数据库文件时出错"},
        {SQLITE_CANTOPEN, "无法打开数据库文件"}, {SQLITE_CORRUPT, "已损坏"},
        {SQLITE_NOTADB, "已损坏"},               {SQLITE_NOMEM, "内存不足"},
        {SQLITE_ERROR, "数据库操作失败"},         {SQLITE_MISUSE, "数据库操作失败"},
    };
    for (const auto& [code, words] : cases) {
        SCOPED_TRACE(code);
        EXPECT_TRUE(db::engineFailureText(code).contains(QString::fromUtf8(words)));
        // SQLITE_CONSTRAINT_PRIMARYKEY is 1555, and 1555 & 0xff is 19, SQLITE_CONSTRAINT, so both
        // must give the same sentence. For a code that is already primary the mask changes
        // nothing.
        EXPECT_EQ(db::engineFailureText(code), db::engineFailureText(code & 0xff));
        const db::Error e = db::engineError(code, "engine words");
        EXPECT_EQ(e.text(), db::engineFailureText(code) + "\n详细信息：engine words");
        EXPECT_EQ(e.code(), code);
    }
}

}  // namespace
