#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <chrono>
#include <thread>

#include "db/connection.h"
#include "harness/tempdb.h"

using harness::TempDb;

namespace {

// Every order writes one header and one line in one transaction, so a copy of one moment holds as many
// lines as headers.
const QString kSchema = QStringLiteral(
    "create table [单据] ([编号] integer primary key, [备注] text);"
    "create table [明细] ([单据] integer, [数量] real);");

void addOrder(db::Connection& c, int i) {
    db::Transaction tx(c);
    c.exec("insert into [单据] values(:n, :r)",
           {{"n", i}, {"r", QString(QStringLiteral("明文标记-%1-").arg(i) + QString(150, QChar(u'填')))}});
    c.exec("insert into [明细] values(:n, 1)", {{"n", i}});
    tx.commit();
}

int count(db::Connection& c, const char* table) {
    return c.scalar(QStringLiteral("select count(*) from [%1]").arg(QString::fromUtf8(table))).toInt();
}

// Several copies while another connection commits orders as fast as it can: each copy holds the orders
// committed before it began, whole, and no order in part. In the even rounds the writer rests while the
// copy starts (so the log can be emptied first) and resumes while the file is being copied.
TEST(ConnectionBackup, CopiesTakenWhileAnotherConnectionWritesAreOfOneMoment) {
    TempDb tmp(kSchema);
    db::Connection& c = tmp.connection();
    c.begin();
    for (int i = 0; i < 20000; ++i) addOrder(c, i);   // some MB, so a copy takes a while
    c.commit();

    std::atomic<bool> stop{false}, pause{false}, paused{false};
    std::atomic<int> committed{20000};
    std::thread writer([&] {
        db::Connection w;
        w.open(tmp.path(), tmp.key());
        w.execScript("PRAGMA busy_timeout = 10000");   // emptying the log briefly holds writers back
        for (int i = 20000; !stop && i < 2000000; ++i) {
            if (pause) {
                paused = true;
                while (pause) std::this_thread::yield();
                paused = false;
                std::this_thread::sleep_for(std::chrono::microseconds(300));
            }
            addOrder(w, i);
            committed = i + 1;
        }
    });
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        const int wanted = committed + 100;
        while (committed < wanted) std::this_thread::yield();
        if (round % 2 == 0) {
            pause = true;
            while (!paused) std::this_thread::yield();
        }
        const int before = committed;
        pause = false;
        const QString target = tmp.filePath(QStringLiteral("copy%1.vkb").arg(round));
        c.backupTo(target, tmp.key());
        const int after = committed;

        db::Connection copy;
        copy.open(target, tmp.key());
        const int headers = count(copy, "单据");
        EXPECT_GE(headers, before);
        EXPECT_LE(headers, after);
        EXPECT_EQ(count(copy, "明细"), headers);
        EXPECT_EQ(copy.scalar("select count(*) from [单据] where [编号] >= :n", {{"n", headers}}).toInt(), 0)
            << "the copy holds the first rows committed, without gaps";
        EXPECT_EQ(copy.scalar("pragma integrity_check").toString(), QStringLiteral("ok"));
    }
    stop = true;
    writer.join();
}

TEST(ConnectionBackup, CopyIsEncryptedWithTheGivenKey) {
    TempDb tmp(kSchema);
    addOrder(tmp.connection(), 1);
    const QString target = tmp.filePath("copy.vkb");
    tmp.connection().backupTo(target, tmp.key());

    QFile raw(target);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    EXPECT_FALSE(bytes.contains("SQLite format 3"));
    EXPECT_FALSE(bytes.contains(QStringLiteral("明文标记").toUtf8()));

    db::Connection c;
    EXPECT_THROW(c.open(target, QStringLiteral("another-key")), db::Error);
    c.open(target, tmp.key());
    EXPECT_EQ(count(c, "单据"), 1);
    c.close();

    // A copy under another key is encrypted with that key, not with the file's own.
    const QString rekeyed = tmp.filePath("rekeyed.vkb");
    tmp.connection().backupTo(rekeyed, QStringLiteral("another-key"));
    EXPECT_THROW(c.open(rekeyed, tmp.key()), db::Error);
    c.open(rekeyed, QStringLiteral("another-key"));
    EXPECT_EQ(count(c, "单据"), 1);
}

TEST(ConnectionBackup, RefusalsLeaveNoFileBehind) {
    TempDb tmp(kSchema);
    addOrder(tmp.connection(), 1);
    db::Connection& c = tmp.connection();

    // An existing file is never overwritten.
    const QString existing = tmp.filePath("existing.vkb");
    {
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep me");
    }
    EXPECT_THROW(c.backupTo(existing, tmp.key()), db::Error);
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("keep me"));

    // Uncommitted rows of this connection must not reach a copy.
    const QString target = tmp.filePath("copy.vkb");
    c.begin();
    EXPECT_THROW(c.backupTo(target, tmp.key()), db::Error);
    c.rollback();
    EXPECT_FALSE(QFileInfo::exists(target));

    EXPECT_THROW(c.backupTo(tmp.filePath("no-such-folder/copy.vkb"), tmp.key()), db::Error);
    EXPECT_THROW(c.backupTo(target, QString()), db::Error);
    EXPECT_FALSE(QFileInfo::exists(target));

    db::Connection closed;
    EXPECT_THROW(closed.backupTo(target, tmp.key()), db::Error);
}

}  // namespace
