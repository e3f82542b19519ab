/*
 * Drives backup, restore, compaction, document cleanup and the dated exit backup on encrypted
 * databases, then judges them by the files and rows left behind. Most cases go through
 * SchemaDbTest: conn() is the live connection, and dm() is the manager that restore and compaction
 * leave connected again. Marker rows in 员工日志 tell one state of the data from another: written
 * before or after an operation, then looked up in the result. Exit backup works from a path and
 * key instead of a connection, so its cases disconnect first. Folder listings show that no
 * temporary copy stays behind.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <map>

#include "data/maintenance.h"
#include "data/newdatabase.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/statement.h"
#include "harness/schemadb.h"
#include "harness/enginefiles.h"
#include "harness/tempdb.h"
#include "platform/singleinstance.h"

#include <sys/stat.h>

namespace {

// Tests reopen the fixture's own database with this key, so it has to be the password the fixture
// created it with.
const QString kKey = harness::kTestDatabasePassword;

// WriteOnly truncates, so earlier content is gone. A failed ASSERT_TRUE ends only this helper: the
// test is marked failed, but the caller goes on to its next line.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened reads as empty, which would also satisfy a check that some text is
// absent. The encryption checks therefore open the same file as a database as well.
QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A table name cannot be a bound parameter, so it is joined in, in double quotes that make it an
// identifier.
int countRows(db::Connection& c, const QString& table) {
    return c.scalar(QStringLiteral("select count(*) from ") + "\"" + table + "\"").toInt();
}

// Sorted by name so that the lists of two databases compare with ==. The engine's own tables, such
// as sqlite_sequence, are left out.
QStringList allTables(db::Connection& c) {
    QStringList names;
    db::Statement& st =
        c.prepare("select name from sqlite_master where type='table' and name not like 'sqlite%' order by name");
    while (st.step()) names << st.value(0).toString();
    // The statement is held by reference and outlives this function, so it is put back to its
    // start here.
    st.reset();
    return names;
}

// One row in a table, whatever its columns: numbers where the column is numeric, a text otherwise.
void addRow(db::Connection& c, const QString& table, int n) {
    QStringList cols, values;
    db::Statement& st = c.prepare("pragma table_info(\"" + table + "\")");
    // The column list is read to its end before the insert is built. Columns 1 and 2 of table_info
    // are the name and the declared type.
    std::vector<std::pair<QString, QString>> info;
    while (st.step()) info.emplace_back(st.value(1).toString(), st.value(2).toString().toUpper());
    st.reset();
    db::Params params;
    for (const auto& [name, type] : info) {
        // The key column is left out, so the engine fills it in and repeated calls do not collide
        // on it.
        if (name == QStringLiteral("编号")) continue;
        // The size is taken before the column is appended, so placeholders count from p0 in step
        // with the columns. Columns A (text) and B (integer) with n = 1 give ("A","B")
        // values(:p0,:p1), bound to 行1 and 1.
        const QString p = QStringLiteral("p%1").arg(cols.size());
        cols << "\"" + name + "\"";
        values << ":" + p;
        // A match on part of the upper-cased type, so INTEGER and NUMERIC both count as numeric.
        // Any other declared type, FLOAT included, gets the text.
        const bool numeric = type.contains("INT") || type.contains("REAL") || type.contains("NUM");
        params.emplace_back(p, numeric ? QVariant(n) : QVariant(QStringLiteral("行%1").arg(n)));
    }
    c.exec("insert into \"" + table + "\" (" + cols.join(',') + ") values(" + values.join(',') + ")", params);
}

// Writes a marker row the tests look for after a restore or compaction.
void addMarker(db::Connection& c, const QString& text) {
    c.exec("insert into [员工日志] ([员工姓名]) values(:t)", {{"t", text}});
}

// Matches the whole text, not a part of it, and is true for one row or several.
bool hasMarker(db::Connection& c, const QString& text) {
    return c.scalar("select count(*) from [员工日志] where [员工姓名]=:t", {{"t", text}}).toInt() > 0;
}

// Only the database and the files the engine keeps beside it while it is open.
void leavesNoScratchFiles(const QString& dataFolder) {
    // Hidden entries must be listed, because unfinished copies carry names that begin with a dot.
    QStringList left = QDir(dataFolder).entryList(QDir::Files | QDir::Hidden);
    // Removing a name that is not in the list does nothing, so the check holds whether or not the
    // engine has these files on disk at the moment.
    left.removeAll(QStringLiteral("marlo.vkd-wal"));
    left.removeAll(QStringLiteral("marlo.vkd-shm"));
    EXPECT_EQ(left, QStringList{QStringLiteral("marlo.vkd")}) << left.join(", ").toStdString();
}

// ---- backup -------------------------------------------------------------------------------------------

TEST_F(SchemaDbTest, BackupReplacesAnEarlierCopyWithTheDatabaseAsItIsNow) {
    const QString folder = programFolder() + "/backup";
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString target = folder + "/marlo.vkb";
    // The old target is not a database at all, so the backup can only succeed by replacing it, not
    // by opening it and writing into it.
    writeBytes(target, "an older backup");

    addMarker(conn(), "备份之前");
    data::backupDatabase(conn(), kKey, target);

    db::Connection copy;
    copy.open(target, kKey);
    EXPECT_TRUE(hasMarker(copy, "备份之前"));
    EXPECT_EQ(allTables(copy), allTables(conn()));
    // Closed before the folder is listed: an open connection may keep -wal and -shm files beside
    // the copy, and the list must match exactly. The same object is then free for the open with a
    // wrong password.
    copy.close();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"marlo.vkb"});
    EXPECT_FALSE(readBytes(target).contains(QStringLiteral("备份之前").toUtf8())) << "the copy is encrypted";
    EXPECT_THROW(copy.open(target, "another password"), db::Error);

    // The target's folder has to exist beforehand; a backup does not create it.
    EXPECT_THROW(data::backupDatabase(conn(), kKey, programFolder() + "/missing/marlo.vkb"), db::Error);
    EXPECT_THROW(data::backupDatabase(conn(), kKey, folder), db::Error) << "a folder is no file";
}

// Backups ended midway (the program killed while it wrote) leave their hidden copies; the next backup
// into the folder removes them, and nothing else.
TEST_F(SchemaDbTest, ABackupRemovesTheCopiesEarlierBackupsIntoItsFolderNeverFinished) {
    const QString folder = programFolder() + "/backup";
    ASSERT_TRUE(QDir().mkpath(folder));
    // The pattern to be removed: a dot, the backup's file name, twelve lower-case hex digits and
    // .part, with or without the engine's -wal, -shm or -journal. The last entry belongs to
    // another target name, so the removal covers the folder and not just the file being written.
    const QStringList unfinished = {
        ".marlo.vkb.0123456789ab.part",          ".marlo.vkb.0123456789ab.part-wal",
        ".marlo.vkb.0123456789ab.part-shm",      ".marlo.vkb.fedcba987654.part-journal",
        ".marlo240301.vkb.a1b2c3d4e5f6.part",   // an exit backup's
    };
    // Near misses, each of which breaks one part of the pattern: no leading dot, no hex digits, a
    // name that is no backup's, upper-case digits, something after .part, and an ordinary file of
    // the operator's.
    const QStringList others = {
        "marlo.vkb.0123456789ab.part",  ".marlo.vkb.part",  ".notes.txt.0123456789ab.part",
        ".marlo.vkb.0123456789AB.part", ".marlo.vkb.0123456789ab.part.bak", "手工备份.vkb",
    };
    auto writeAll = [&] {
        for (const QString& name : unfinished + others) writeBytes(folder + "/" + name, "x");
    };
    // Both sides are sorted by QStringList::sort, so the comparison does not depend on the order
    // in which the directory listing returns names.
    auto entries = [&] {
        QStringList list = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        list.sort();
        return list;
    };
    QStringList expected = others + QStringList{"marlo.vkb"};
    expected.sort();
    writeAll();
    {
        // Another program writing its backup into the same folder at this moment: its copy stays.
        const platform::ExclusiveLock anotherBackup(folder);
        ASSERT_TRUE(anotherBackup.held());
        // The backup itself goes through while the folder's lock is held elsewhere; only the
        // removal of unfinished copies is put off.
        data::backupDatabase(conn(), kKey, folder + "/marlo.vkb");
        for (const QString& name : unfinished) EXPECT_TRUE(QFileInfo::exists(folder + "/" + name)) << name.toStdString();
    }
    // The lock ended with the block above, so this backup does the removal, and it replaces the
    // marlo.vkb written a moment ago.
    data::backupDatabase(conn(), kKey, folder + "/marlo.vkb");
    EXPECT_EQ(entries(), expected);

    // Puts the unfinished copies back, so that the exit backup has to remove them in its turn.
    writeAll();
    const QDate today = QDate::currentDate();
    dm().disconnect();
    EXPECT_TRUE(data::writeExitBackup(schemaDb().databasePath(), kKey, folder, today).isEmpty());
    expected << data::exitBackupFileName(today);
    expected.sort();
    EXPECT_EQ(entries(), expected);
}

// ---- who may read the books ---------------------------------------------------------------------------

unsigned modeOf(const QString& path) {
    // The mask drops the file type and keeps the permission bits. A path that cannot be examined
    // gives 0, which equals none of the expected modes, so a missing file fails the check.
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? unsigned(st.st_mode & 07777) : 0u;
}

// Sets the umask for the life of the object; ::umask returns the mask it replaces, and the
// destructor puts that back. The umask belongs to the whole process, so without the restore later
// tests would create their files under this one.
class Umask {
public:
    explicit Umask(mode_t mask) : previous_(::umask(mask)) {}
    ~Umask() { ::umask(previous_); }

private:
    mode_t previous_;
};

// Under the usual umask, the database, its folder and every copy the program makes of it are the
// owner's alone from the moment they exist; a database made before (0644) is narrowed when replaced.
TEST_F(SchemaDbTest, TheBooksAndEveryCopyOfThemAreTheOwnersAloneWhateverTheUmask) {
    // With 022 a plain create gives 0644 for files and 0755 for folders, so 0600 and 0700 below
    // can only come from the program narrowing them itself.
    const Umask usual(022);
    const QString database = schemaDb().databasePath();
    QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    const QString made = programFolder() + "/made";
    const QString backups = programFolder() + "/backup";
    const QString exitBackups = programFolder() + "/lhbak";
    ASSERT_TRUE(QDir().mkpath(backups));
    const QDate today = QDate::currentDate();
    std::vector<std::pair<QString, unsigned>> expected;
    // Opened before the recorder below starts, so this open of the still wide 0644 file is not
    // among those it judges.
    db::Connection reader;   // opened on the database made before, as it is
    reader.open(database, kKey);
    {
        harness::EngineFiles engine(programFolder());   // the mode of each file the engine opens, as it opens it

        data::createDatabase(made, kKey, "super");
        expected.insert(expected.end(), {{made + "/data", 0700}, {data::databaseFilePath(made), 0600}});
        data::backupDatabase(conn(), kKey, backups + "/marlo.vkb");
        expected.push_back({backups + "/marlo.vkb", 0600});
        {
            // A reader of an earlier moment: the engine makes the copy itself, page by page.
            reader.begin();
            // This read gives the reader a view of the database from before the row added next,
            // which is what makes it a reader of an earlier moment.
            reader.scalar("select count(*) from [员工日志]");
            addMarker(conn(), "读者之后");
            data::backupDatabase(conn(), kKey, backups + "/paged.vkb");
            expected.push_back({backups + "/paged.vkb", 0600});
            // The reader has to let go here: restore and compaction refuse to replace the database
            // while another connection holds it.
            reader.rollback();
            reader.close();
        }
        data::restoreDatabase(backups + "/marlo.vkb");
        expected.push_back({database, 0600});
        data::compactDatabase();
        expected.push_back({database, 0600});
        for (const char* side : {"-wal", "-shm"})   // the engine's, while the database is open
            EXPECT_EQ(modeOf(database + side), 0600u) << side;
        dm().disconnect();
        EXPECT_TRUE(data::writeExitBackup(database, kKey, exitBackups, today).isEmpty());
        expected.push_back({exitBackups + "/" + data::exitBackupFileName(today), 0600});

        // These are the modes the files end up with. The loop after it looks at the modes they had
        // when the engine opened them, which catches a file that was created wide and narrowed
        // later.
        for (const auto& [path, mode] : expected)
            EXPECT_EQ(modeOf(path), mode) << path.toStdString() << " is " << std::oct << modeOf(path);
        ASSERT_FALSE(engine.opened().empty());
        for (const auto& f : engine.opened())
            EXPECT_EQ(f.mode, 0600u) << f.path.toStdString() << " was " << std::oct << f.mode;
        // Without this the loop above could pass on the main database alone, with no temporary
        // copy ever having been looked at.
        bool sawCopy = false;
        for (const auto& f : engine.opened()) sawCopy |= f.path.contains(".part") || f.path.contains(".restore");
        EXPECT_TRUE(sawCopy) << "the engine opened the program's temporary copies";
    }
    db::Connection copy;
    copy.open(backups + "/marlo.vkb", kKey);   // the owner reads them as before
}

// ---- checking and restoring ---------------------------------------------------------------------------

struct BadSource {
    // Names the case in the trace of a failed check.
    const char* name;
    std::function<QString(const QString& folder)> make;   // returns the file to restore from
};

// 16384 bytes is four pages of 4096, so the file has a believable size and must be refused for its
// content.
QString notADatabase(const QString& folder) {
    const QString path = folder + "/junk.vkb";
    writeBytes(path, QByteArray(16384, 'x'));
    return path;
}

// A complete database of this system in which only the password differs.
QString otherPassword(const QString& folder) {
    data::createDatabase(folder + "/other", "another password", "super");
    return data::databaseFilePath(folder + "/other");
}

// Opens with the right key and even holds one of the expected tables, so the refusal has to come
// from noticing that the others are absent.
QString lacksTables(const QString& folder) {
    const QString path = folder + "/partial.vkb";
    db::Connection c;
    c.create(path, kKey);
    c.execScript("create table [员工日志] ([员工姓名] text)");
    return path;
}

// Makes a good backup of the live database and then spoils part of it, so the key is right and the
// tables are there, and only the damage can give it away.
QString damagedCopy(const QString& folder) {
    const QString path = folder + "/damaged.vkb";
    {
        // The block ends this second connection before the caller restores; while it was open the
        // restore would be refused for that reason and not for the damage.
        db::Connection live;
        // The folder passed in is the program folder's "sources", so ".." leads back to the
        // program folder.
        live.open(data::databaseFilePath(QDir(folder).filePath("..")), kKey);
        data::backupDatabase(live, kKey, path);
    }
    QByteArray bytes = readBytes(path);
    // Changes the 200 bytes from offset 12388 to 12587, inside the fourth 4096-byte page. XOR with
    // a non-zero value alters every byte it touches, and the first page stays as it was.
    for (int i = 3 * 4096 + 100; i < 3 * 4096 + 300; ++i) bytes[i] = char(bytes[i] ^ 0x5a);
    writeBytes(path, bytes);
    return path;
}

TEST_F(SchemaDbTest, RestoreRefusesWhatIsNotADatabaseOfThisSystemAndChangesNothing) {
    const QString folder = programFolder() + "/sources";
    ASSERT_TRUE(QDir().mkpath(folder));
    addMarker(conn(), "现在的数据");
    const BadSource cases[] = {
        {"not a database", notADatabase},
        {"another password", otherPassword},
        {"tables missing", lacksTables},
        {"damaged pages", damagedCopy},
        {"missing file", [](const QString& f) { return f + "/nothing-here.vkb"; }},
        {"a folder", [](const QString& f) { return f; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString source = c.make(folder);
        // Stays empty when restoreDatabase does not throw, so a source wrongly accepted fails the
        // check for its path below.
        QString told;
        try {
            data::restoreDatabase(source);
        } catch (const db::Error& e) {
            told = e.text();
        }
        // The file the operator chose, never the copy the program made of it.
        EXPECT_TRUE(told.contains("恢复文件：" + QDir::toNativeSeparators(source))) << told.toStdString();
        EXPECT_FALSE(told.contains(".restore")) << told.toStdString();
        // At most one details heading: an error passed up through several steps must not collect
        // one at each of them.
        EXPECT_LE(told.count("详细信息："), 1);
        // Has to stop the test when it fails, since the marker lookup after it needs a live
        // connection.
        ASSERT_TRUE(dm().isConnected());
        EXPECT_TRUE(hasMarker(conn(), "现在的数据"));
        leavesNoScratchFiles(programFolder() + "/data");
    }
}

TEST_F(SchemaDbTest, RestorePutsTheBackupInPlaceAndReconnects) {
    const QString backup = programFolder() + "/marlo.vkb";
    addMarker(conn(), "备份里有");
    data::backupDatabase(conn(), kKey, backup);
    addMarker(conn(), "备份之后");
    // Taken before the restore, because the file at this path is a different one afterwards and
    // must carry the same permissions.
    const auto permissions = QFile::permissions(schemaDb().databasePath());

    data::restoreDatabase(backup);

    ASSERT_TRUE(dm().isConnected());
    EXPECT_TRUE(hasMarker(conn(), "备份里有"));
    EXPECT_FALSE(hasMarker(conn(), "备份之后"));
    // Writing once more shows that the connection made after the restore takes changes as well as
    // reads.
    addMarker(conn(), "恢复之后照常写入");
    EXPECT_TRUE(hasMarker(conn(), "恢复之后照常写入"));
    EXPECT_EQ(QFile::permissions(schemaDb().databasePath()), permissions);
    EXPECT_TRUE(QFileInfo::exists(backup)) << "the backup file is only read";
    leavesNoScratchFiles(programFolder() + "/data");
}

TEST_F(SchemaDbTest, NothingIsReplacedWhileAnotherConnectionHoldsTheDatabase) {
    const QString backup = programFolder() + "/marlo.vkb";
    data::backupDatabase(conn(), kKey, backup);
    addMarker(conn(), "仍在使用");
    db::Connection other;
    other.open(schemaDb().databasePath(), kKey);
    // SQLite puts off much of its work on a file until the first access, so a query makes sure
    // this connection really holds the database.
    other.scalar("select count(*) from [员工日志]");

    EXPECT_THROW(data::restoreDatabase(backup), db::Error);
    EXPECT_THROW(data::compactDatabase(), db::Error);

    // Both refusals must leave the program connected and the later row in place, for this
    // connection and for the other one.
    ASSERT_TRUE(dm().isConnected());
    EXPECT_TRUE(hasMarker(conn(), "仍在使用"));
    EXPECT_TRUE(hasMarker(other, "仍在使用"));
    // A refused compaction must not leave its half-way copy beside the database either.
    EXPECT_FALSE(QFileInfo::exists(data::compactFilePath(schemaDb().databasePath())));
}

// ---- compaction ---------------------------------------------------------------------------------------

TEST_F(SchemaDbTest, CompactionKeepsEveryRowWithItsKeyAndFreesTheSpaceOfDeletedRows) {
    db::Connection& c = conn();
    {
        // One transaction for all 40000 inserts; committed one by one they would take far longer.
        db::Transaction tx(c);
        // [进货单号] keys on the rowid; [员工日志] has an AUTOINCREMENT key.
        for (int i = 0; i < 20000; ++i) {
            // The forty characters of padding make the rows large enough for the space freed later
            // to show in the file size.
            c.exec("insert into [进货单号] values('2024-01-01', :n)",
                   {{"n", QStringLiteral("CJ%1-%2").arg(i).arg(QString(40, 'x'))}});
            addMarker(c, QStringLiteral("日志%1").arg(i));
        }
        // Leaves every seventh row, so the remaining rowids have gaps. A copy that numbered its
        // rows afresh would differ in the snapshot.
        c.exec("delete from [进货单号] where rowid % 7 <> 0");
        // Cutting off the top keys separates the highest one left, 18998, from the stored
        // sequence, which is at least 20000. A copy that lost the sequence would hand out 18999
        // next, and the last key check below would catch it.
        c.exec("delete from [员工日志] where [编号] % 7 <> 0 or [编号] > 19000");
        // Kept in the database header and not in a table, so copying tables alone would lose it.
        c.execScript("pragma user_version = 42");
        tx.commit();
    }
    // Turns the content into text under named entries, so one == compares everything and a failure
    // shows which entry differs.
    auto snapshot = [](db::Connection& db) {
        std::map<QString, QString> s;
        auto all = [&](const QString& sql) {
            QStringList rows;
            db::Statement& st = db.prepare(sql);
            while (st.step()) {
                QStringList cells;
                for (int i = 0; i < st.columnCount(); ++i) cells << st.value(i).toString();
                rows << cells.join('|');
            }
            st.reset();
            return rows.join('\n');
        };
        // The rowid is asked for by name, because select * does not return it for a table without
        // a key column of its own.
        s["numbers"] = all("select rowid, * from [进货单号] order by rowid");
        s["log"] = all("select * from [员工日志] order by [编号]");
        s["sequence"] = all("select name, seq from sqlite_sequence order by name");
        s["schema"] = all("select type, name, tbl_name, sql from sqlite_master order by name");
        s["version"] = db.scalar("pragma user_version").toString();
        return s;
    };
    const auto before = snapshot(c);
    const int sequence = c.scalar("select seq from sqlite_sequence where name='员工日志'").toInt();
    const QString dbPath = schemaDb().databasePath();
    // Moves what is still in the write-ahead log into the main file; otherwise sizeBefore would
    // miss it and the comparison below would mean little.
    c.execScript("pragma wal_checkpoint(TRUNCATE)");
    const qint64 sizeBefore = QFileInfo(dbPath).size();
    // A copy an interrupted compaction left behind goes first.
    writeBytes(data::compactFilePath(dbPath), "stale");

    data::compactDatabase();

    ASSERT_TRUE(dm().isConnected());
    // The connection is asked for again here, as c was taken before the file was replaced.
    EXPECT_EQ(snapshot(conn()), before);
    // About six rows in seven are gone from the two filled tables; two thirds leaves room for the
    // schema and the other tables.
    EXPECT_LT(QFileInfo(dbPath).size(), sizeBefore * 2 / 3);
    EXPECT_EQ(conn().scalar("pragma integrity_check").toString(), "ok");
    addMarker(conn(), "压缩之后");   // the sequence goes on where it was
    EXPECT_EQ(conn().scalar("select max([编号]) from [员工日志]").toInt(), sequence + 1);
    leavesNoScratchFiles(programFolder() + "/data");
}

TEST_F(SchemaDbTest, CompactedCopyIsEncryptedWithTheDatabaseKey) {
    addMarker(conn(), "压缩副本");
    const QString target = programFolder() + "/copy.vkd";
    // Works from path and key and writes to a separate target, leaving the live database where it
    // is.
    data::compactDatabaseFile(schemaDb().databasePath(), kKey, target);
    EXPECT_FALSE(readBytes(target).contains(QStringLiteral("压缩副本").toUtf8()));
    db::Connection c;
    EXPECT_THROW(c.open(target, "another password"), db::Error);
    c.open(target, kKey);
    EXPECT_TRUE(hasMarker(c, "压缩副本"));
    EXPECT_NO_THROW(data::verifyDatabaseFile(target, kKey));
}

// ---- cleanup ------------------------------------------------------------------------------------------

TEST_F(SchemaDbTest, CleanupEmptiesExactlyTheDocumentTables) {
    db::Connection& c = conn();
    const QStringList tables = allTables(c);
    // Pins the size of the list, so a table added to it or dropped from it has to be a deliberate
    // change made here too.
    ASSERT_EQ(data::cleanupTables().size(), 41);
    for (const QString& t : data::cleanupTables()) EXPECT_TRUE(tables.contains(t)) << t.toStdString();
    std::map<QString, int> before;
    for (const QString& t : tables) {
        // Every table gets a row, so each emptied table had something to lose and each kept table
        // has something that could wrongly vanish.
        addRow(c, t, 1);
        // Counted after the insert, since a new database may already hold rows of its own in some
        // tables.
        before[t] = countRows(c, t);
    }
    // total() gives 0.0 over no rows where sum() would give null, so the two readings compare in
    // any case.
    const QVariant stock = c.scalar("select total([数量]) from [商品库存]");

    data::cleanupDocuments(c);

    for (const QString& t : tables) {
        SCOPED_TRACE(t.toStdString());
        EXPECT_EQ(countRows(c, t), data::cleanupTables().contains(t) ? 0 : before[t]);
    }
    EXPECT_EQ(c.scalar("select total([数量]) from [商品库存]"), stock);
}

TEST_F(SchemaDbTest, CleanupThatFailsPartWayEmptiesNothing) {
    db::Connection& c = conn();
    std::map<QString, int> before;
    for (const QString& t : data::cleanupTables()) {
        addRow(c, t, 1);
        before[t] = countRows(c, t);
    }
    // The last table refuses to be emptied.
    c.execScript("create trigger keep before delete on [员工日志] begin select raise(abort, 'refused'); end");

    EXPECT_THROW(data::cleanupDocuments(c), db::Error);
    // The failure must roll back and not just stop: a transaction left open would block the next
    // begin on this connection.
    EXPECT_FALSE(c.inTransaction());
    for (const QString& t : data::cleanupTables()) EXPECT_EQ(countRows(c, t), before[t]) << t.toStdString();
}

// ---- exit backup --------------------------------------------------------------------------------------

TEST(ExitBackupName, DayIsReadFromTheNameOnly) {
    EXPECT_EQ(data::exitBackupFileName(QDate(2024, 3, 5)), "marlo240305.vkb");
    // Letters match in either case, and a two-digit year counts from 2000, so 991231 is in 2099. A
    // name that is not exactly an exit backup's, or whose digits are no real day, gives an invalid
    // QDate.
    const struct {
        const char* name;
        QDate day;
    } cases[] = {
        {"marlo240305.vkb", QDate(2024, 3, 5)},
        {"MARLO991231.VKB", QDate(2099, 12, 31)},
        {"marlo240230.vkb", QDate()},   // no 30 February
        {"marlo24035.vkb", QDate()},
        {"marlo.vkb", QDate()},
        {"xmarlo240305.vkb", QDate()},
        {"marlo240305.vkb.bak", QDate()},
    };
    for (const auto& c : cases) EXPECT_EQ(data::exitBackupDay(c.name), c.day) << c.name;
}

TEST_F(SchemaDbTest, ExitBackupWritesTodaysCopyAndPrunesCopiesOf31DaysOrMore) {
    // A fixed day handed in keeps the limits below the same whenever the test runs.
    const QDate today(2024, 3, 31);
    const QString folder = programFolder() + "/lhbak";
    ASSERT_TRUE(QDir().mkpath(folder + "/" + data::exitBackupFileName(today.addDays(-90))));   // a folder
    // 30 days before 31 March 2024 is 1 March, the oldest copy kept; 31 days before is 29
    // February, the first one removed.
    const QString of30 = folder + "/" + data::exitBackupFileName(today.addDays(-30));
    const QString of31 = folder + "/" + data::exitBackupFileName(today.addDays(-31));
    // Old enough at 60 days, but the extra .txt means the name gives no day, so the file stays.
    const QString otherOld = folder + "/" + data::exitBackupFileName(today.addDays(-60)) + ".txt";
    const QString operatorCopy = folder + "/手工备份.vkb";   // dated by the file system: written today
    for (const QString& p : {of30, of31, otherOld, operatorCopy}) writeBytes(p, "x");
    // A second exit on the same day replaces the first copy, which here is not even a database.
    writeBytes(folder + "/" + data::exitBackupFileName(today), "an earlier exit today");
    addMarker(conn(), "退出前");
    dm().disconnect();

    const QStringList failures = data::writeExitBackup(schemaDb().databasePath(), kKey, folder, today);

    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
    db::Connection copy;
    copy.open(folder + "/marlo240331.vkb", kKey);
    EXPECT_TRUE(hasMarker(copy, "退出前"));
    EXPECT_TRUE(QFileInfo::exists(of30));
    EXPECT_FALSE(QFileInfo::exists(of31));
    EXPECT_TRUE(QFileInfo::exists(otherOld));
    EXPECT_TRUE(QFileInfo::exists(operatorCopy));
    EXPECT_TRUE(QFileInfo(folder + "/" + data::exitBackupFileName(today.addDays(-90))).isDir());
}

TEST_F(SchemaDbTest, ExitBackupReportsAFolderItCannotMake) {
    const QString blocker = programFolder() + "/not-a-folder";
    // A plain file where the parent folder should be makes creating the folder impossible,
    // whatever the user's rights.
    writeBytes(blocker, "a file in the way");
    dm().disconnect();
    const QStringList failures =
        data::writeExitBackup(schemaDb().databasePath(), kKey, blocker + "/lhbak", QDate(2024, 3, 31));
    // The failure comes back as one message and not as an exception, with no further messages from
    // later steps.
    EXPECT_EQ(failures.size(), 1);
}

}  // namespace
