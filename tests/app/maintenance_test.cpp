/*
 * Drives the backup, restore, compaction, cleanup and exit-backup code against a test database,
 * with its message boxes, file dialogs and modal windows answered by a ScriptedUi. Most tests put
 * a marker row in the database, script the expected messages, run the window's handler, then check
 * the dialog result and where the marker can still be found. The script must be set up before the
 * handler runs, because the dialogs come up inside that call. forms::get hands back the same
 * window between calls, so tests that expect no acceptance reset its result first.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/backup.h"
#include "app/checkright.h"
#include "app/exitbackup.h"
#include "app/openers.h"
#include "app/restore.h"
#include "app/selctdirectory.h"
#include "app/session.h"
#include "app/sjql.h"
#include "app/sjys.h"
#include "app/ysgc.h"
#include "data/maintenance.h"
#include "data/newdatabase.h"
#include "db/connection.h"
#include "db/error.h"
#include "harness/enginefiles.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "platform/settings.h"
#include "ui/forms.h"

namespace {

const QString kSuccessBackup = QStringLiteral("恭喜，您已经备份数据成功！");
const QString kSuccessRestore = QStringLiteral("恭喜，您已经恢复数据成功！");

// The ASSERT leaves only this helper when the file cannot be opened; the calling test is marked
// failed but runs on. The file is closed when f goes out of scope, so the bytes are on disk before
// the caller uses the path.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The marker is an ordinary employee log row whose name column holds the text. It travels with the
// data through a backup, restore or compaction, so finding it with hasMarker tells which state of
// the database is being read.
void addMarker(db::Connection& c, const QString& text) {
    c.exec("insert into [员工日志] ([员工姓名]) values(:t)", {{"t", text}});
}

bool hasMarker(db::Connection& c, const QString& text) {
    return c.scalar("select count(*) from [员工日志] where [员工姓名]=:t", {{"t", text}}).toInt() > 0;
}

class MaintenanceWindows : public SchemaDbTest {
protected:
    // The base SetUp runs first. Openers must be registered before runOpener can find a command,
    // and an operator must be set before a command is run.
    void SetUp() override {
        SchemaDbTest::SetUp();
        app::registerAllOpeners();
        app::setCurrentOperator(app::kSuperUser);   // the commands check their right
    }
    // Only builds the path and creates nothing. Tests that need the folder call mkpath themselves,
    // while others rely on it being absent.
    QString backupFolder() const { return programFolder() + "/backup"; }
};

TEST_F(MaintenanceWindows, TheFourCommandsHaveOpeners) {
    for (const char* command : {"数据备份", "数据恢复", "数据压缩", "数据清理"})
        EXPECT_TRUE(app::hasOpener(command)) << command;
}

// ---- backup -------------------------------------------------------------------------------------------

TEST_F(MaintenanceWindows, BackupIntoTheDefaultFolderMakesItAndReportsSuccess) {
    addMarker(conn(), "已备份");
    ScriptedUi ui;
    ui.expectMessage(kSuccessBackup).icon(ui::Icon::Warning).title("提示信息");
    QString shownFolder;
    // -1 is neither Accepted nor Rejected, so the later check also fails if the modal handler
    // never ran.
    int result = -1;
    ui.onModal<TbackupForm>([&](TbackupForm& f) {
        // The folder and the result are copied out while the window is open and compared after
        // runOpener has returned.
        shownFolder = f.Edit1->text();
        f.BitBtn1->click();
        result = f.result();
    });
    ASSERT_TRUE(app::runOpener("数据备份"));
    ui.verify();

    EXPECT_EQ(shownFolder, backupFolder());
    EXPECT_EQ(result, QDialog::Accepted);
    db::Connection copy;
    // Opening the copy with the database's own password and finding the marker shows that it is a
    // usable database, not merely a file of the right name.
    copy.open(backupFolder() + "/marlo.vkb", harness::kTestDatabasePassword);
    EXPECT_TRUE(hasMarker(copy, "已备份"));
}

TEST_F(MaintenanceWindows, BackupWithoutAFolderOrIntoAnUnwritablePlaceSaysSoAndStaysOpen) {
    auto& f = forms::get<TbackupForm>();
    const QString blocker = programFolder() + "/a-file";
    // A plain file stands where a parent folder would be needed, so blocker + "/sub" cannot be
    // created. This makes the write fail without changing any permissions.
    writeBytes(blocker, "in the way");
    struct {
        const char* name;
        QString folder;
        QString message;
    } cases[] = {
        {"empty", "  ", "备份路径不能为空！"},
        {"file in the way", blocker + "/sub", "数据备份失败"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUi ui;
        ui.expectMessageContaining(c.message).icon(ui::Icon::Error);
        f.Edit1->setText(c.folder);
        // Both cases use the same window, so the result is cleared each time. A result still at 0
        // afterwards means the handler did not accept the dialog.
        f.setResult(0);
        f.BitBtn1Click();
        ui.verify();
        EXPECT_EQ(f.result(), 0);
    }
    // Neither refused path may lead to a silent backup into the default folder.
    EXPECT_FALSE(QFileInfo::exists(backupFolder()));
}

// A missing or unreadable file gives an empty array, which differs from the non-empty contents a
// test compares with, so a lost file shows up as a mismatch.
QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The disk fills while the engine writes the copy: the operator reads what happened and what to do,
// about the file they chose, the engine's text once, and nothing of the program's hidden copy.
TEST_F(MaintenanceWindows, ABackupOnAFullDiskSaysSoNamingTheBackupFileOnce) {
    ASSERT_TRUE(QDir().mkpath(backupFolder()));
    const QString backup = backupFolder() + "/marlo.vkb";
    // An older backup is already at the target. The last checks require it to keep exactly these
    // bytes, so a failed copy must not have replaced it.
    writeBytes(backup, "the previous backup");
    // A reader of an earlier moment keeps the log from being emptied: the engine copies page by page.
    db::Connection reader;
    reader.open(schemaDb().databasePath(), harness::kTestDatabasePassword);
    reader.begin();
    // The read belongs to the open transaction and comes before addMarker, so the marker is
    // written after the moment this reader holds.
    reader.scalar("select count(*) from [员工日志]");
    addMarker(conn(), "备份时");

    auto& f = forms::get<TbackupForm>();
    f.Edit1->setText(backupFolder());
    f.setResult(0);
    ScriptedUi ui;
    ui.expectMessageContaining("数据备份失败。").icon(ui::Icon::Error);
    {
        const harness::EngineFiles fullDisk(backupFolder(), true);
        f.BitBtn1Click();
        // Without at least one refused write the failure message could have another cause, and the
        // test would prove nothing about a full disk.
        EXPECT_GT(fullDisk.refusedWrites(), 0) << "the engine met the full disk";
    }
    ui.verify();
    reader.rollback();

    // ASSERT rather than EXPECT, because front() on an empty list is undefined.
    ASSERT_EQ(ui.messages().size(), 1u);
    const QString text = ui.messages().front().text;
    EXPECT_TRUE(text.contains("磁盘空间不足")) << text.toStdString();
    EXPECT_TRUE(text.contains("请删除该磁盘上不再需要的文件，或另选一个空间足够的备份文件夹后再试。"));
    EXPECT_TRUE(text.contains("备份文件：" + QDir::toNativeSeparators(backup)));
    // The name may occur once, in the line naming the backup file. A second occurrence would mean
    // that the engine's or the program's own path had leaked into the text.
    EXPECT_EQ(text.count("marlo.vkb"), 1) << text.toStdString();
    EXPECT_FALSE(text.contains(".part")) << text.toStdString();
    EXPECT_EQ(text.count("详细信息："), 1) << text.toStdString();
    EXPECT_EQ(text.count("database or disk is full"), 1) << text.toStdString();
    EXPECT_EQ(f.result(), 0);
    EXPECT_EQ(readBytes(backup), QByteArray("the previous backup"));
    // QDir::Hidden makes a leftover temporary copy show up in the listing even if it is a hidden
    // file.
    EXPECT_EQ(QDir(backupFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{"marlo.vkb"});
}

TEST_F(MaintenanceWindows, FolderPickerWritesTheChosenFolderIntoTheBackupWindow) {
    auto& f = forms::get<TbackupForm>();
    f.Edit1->setText(backupFolder());
    const QString chosen = programFolder() + "/elsewhere";
    // The folder has to exist before the picker can select it; backupFolder() is left uncreated
    // for the check on the starting folder.
    ASSERT_TRUE(QDir().mkpath(chosen));
    ScriptedUi ui;
    ui.onModal<TselctdirectoryForm>([&](TselctdirectoryForm& p) {
        EXPECT_EQ(p.windowTitle(), "硬盘备份路径选择");
        // The field holds programFolder() + "/backup", which does not exist, so the picker steps
        // up one level to programFolder().
        EXPECT_EQ(p.selectedFolder(), programFolder()) << "opens at the nearest folder that exists";
        p.selectFolder(chosen);
        p.BitBtn1->click();
    });
    f.BitBtn2Click();
    EXPECT_EQ(f.Edit1->text(), chosen);

    ui.onModal<TselctdirectoryForm>([&](TselctdirectoryForm& p) {
        p.selectFolder(programFolder());
        p.BitBtn2->click();   // 取消 keeps the field
    });
    f.BitBtn2Click();
    EXPECT_EQ(f.Edit1->text(), chosen);
}

// ---- restore ------------------------------------------------------------------------------------------

TEST_F(MaintenanceWindows, RestoreChoosesAFileInTheBackupFolder) {
    auto& f = forms::get<TrestoreForm>();
    f.Edit1->setText("before");
    ScriptedUi ui;
    ui.nextOpenFile("");
    f.BitBtn2Click();
    EXPECT_EQ(f.Edit1->text(), "before");
    // The chosen path is copied into the field as it is. No backup has been made in this test, so
    // choosing a file does not depend on what it contains.
    ui.nextOpenFile(backupFolder() + "/marlo.vkb");
    f.BitBtn2Click();
    EXPECT_EQ(f.Edit1->text(), backupFolder() + "/marlo.vkb");
    ASSERT_EQ(ui.fileRequests().size(), 2u);
    EXPECT_EQ(ui.fileRequests()[0].folder, backupFolder());
    EXPECT_TRUE(ui.fileRequests()[0].filter.contains("*.vkb"));
}

TEST_F(MaintenanceWindows, RestoreOfABadFileChangesNothingAndSaysSo) {
    ASSERT_TRUE(QDir().mkpath(backupFolder()));
    writeBytes(backupFolder() + "/junk.vkb", QByteArray(8192, 'j'));
    // This is a properly created database, so the third case fails because of its password and not
    // because of a damaged file.
    data::createDatabase(programFolder() + "/other", "another password", "super");
    addMarker(conn(), "原来的数据");

    auto& f = forms::get<TrestoreForm>();
    struct {
        const char* name;
        QString file;
    } cases[] = {
        {"only the default folder", backupFolder()},
        {"not a database", backupFolder() + "/junk.vkb"},
        {"another password", data::databaseFilePath(programFolder() + "/other")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUi ui;
        // The question is answered with Ok, so each failure happens after the operator has agreed
        // to the restore.
        ui.answerNext(ui::Answer::Ok);
        ui.expectMessageContaining("数据恢复失败，系统仍使用原来的数据。").icon(ui::Icon::Error);
        f.Edit1->setText(c.file);
        f.setResult(0);
        f.BitBtn1Click();
        ui.verify();
        EXPECT_FALSE(ui.texts().contains(kSuccessRestore));
        EXPECT_EQ(f.result(), 0);
        // The connection is asserted before hasMarker queries through it. A failed restore has to
        // leave the program working on its original data.
        ASSERT_TRUE(dm().isConnected());
        EXPECT_TRUE(hasMarker(conn(), "原来的数据"));
    }
}

TEST_F(MaintenanceWindows, RestoreAsksFirstThenReplacesTheData) {
    const QString backup = programFolder() + "/marlo.vkb";
    // One marker goes in before the backup and one after it. A true restore brings back the first
    // and loses the second, which tells it apart from a restore that did nothing.
    addMarker(conn(), "备份时");
    data::backupDatabase(conn(), harness::kTestDatabasePassword, backup);
    addMarker(conn(), "备份后");
    auto& f = forms::get<TrestoreForm>();

    {
        ScriptedUi ui;
        ui.expectMessage("恢复文件名称不能为空！").icon(ui::Icon::Error);
        f.Edit1->setText("   ");
        f.BitBtn1Click();
    }
    {
        ScriptedUi ui;
        ui.answerNext(ui::Answer::Cancel);
        f.Edit1->setText(backup);
        f.BitBtn1Click();
        ui.verify();
        // The single message is the question itself; after Cancel neither success nor failure is
        // reported.
        EXPECT_EQ(ui.messages().size(), 1u);
        EXPECT_TRUE(hasMarker(conn(), "备份后")) << "Cancel restores nothing";
    }
    ScriptedUi ui;
    ui.answerNext(ui::Answer::Ok);
    ui.expectMessage(kSuccessRestore).icon(ui::Icon::Warning);
    f.setResult(0);
    // The field still holds the backup path from the cancelled attempt, so only the answer differs
    // this time.
    f.BitBtn1Click();
    ui.verify();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    ASSERT_TRUE(dm().isConnected());
    EXPECT_TRUE(hasMarker(conn(), "备份时"));
    EXPECT_FALSE(hasMarker(conn(), "备份后"));
}

// ---- compaction ---------------------------------------------------------------------------------------

TEST_F(MaintenanceWindows, CompactionShowsTheBusyWindowAndReconnects) {
    addMarker(conn(), "压缩前");
    auto& f = forms::get<TsjysForm>();
    EXPECT_TRUE(f.Memo1->toPlainText().contains("随着输入数据的增多，数据库文件"));
    ScriptedUi ui;
    ui.expectMessage("恭喜，您已经压缩数据成功！").icon(ui::Icon::Warning);
    f.BitBtn1Click();
    ui.verify();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    ASSERT_TRUE(dm().isConnected());
    EXPECT_TRUE(hasMarker(conn(), "压缩前"));
    // The busy window is fetched after the operation has ended. It keeps the title and text it was
    // given, so they can be checked although it is hidden again.
    auto& busy = forms::get<TysgcForm>();
    EXPECT_EQ(busy.windowTitle(), "压缩数据");
    EXPECT_EQ(busy.Panel1->text(), "正在压缩，请稍候......");
    EXPECT_FALSE(busy.isVisible());
}

TEST_F(MaintenanceWindows, FailedCompactionSaysSoKeepsTheWindowOpenAndTheDatabaseConnected) {
    addMarker(conn(), "压缩前");
    db::Connection other;   // another program has the database open
    other.open(schemaDb().databasePath(), harness::kTestDatabasePassword);
    // The second connection stays open until the test ends, so the compaction runs while another
    // user has the database open.
    other.scalar("select count(*) from [员工日志]");
    auto& f = forms::get<TsjysForm>();
    f.setResult(0);
    ScriptedUi ui;
    ui.expectMessageContaining("压缩失败,可能是其它程序也打开了此数据库，请退出其它程序后再试。")
        .icon(ui::Icon::Warning);
    f.BitBtn1Click();
    ui.verify();
    EXPECT_FALSE(forms::get<TysgcForm>().isVisible()) << "closed once the operation ends";
    EXPECT_EQ(f.result(), 0);
    ASSERT_TRUE(dm().isConnected());
    EXPECT_TRUE(hasMarker(conn(), "压缩前"));
}

TEST_F(MaintenanceWindows, ACompactionOnAFullDiskSaysSoAndLeavesTheDatabaseAsItWas) {
    addMarker(conn(), "压缩前");
    // The path where compaction writes its new file is used twice: to refuse the writes there, and
    // at the end to check that no partial file is left.
    const QString compacted = data::compactFilePath(schemaDb().databasePath());
    auto& f = forms::get<TsjysForm>();
    f.setResult(0);
    ScriptedUi ui;
    ui.expectMessageContaining("压缩失败").icon(ui::Icon::Warning);
    {
        const harness::EngineFiles fullDisk(compacted, true);
        f.BitBtn1Click();
        EXPECT_GT(fullDisk.refusedWrites(), 0);
    }
    ui.verify();
    ASSERT_EQ(ui.messages().size(), 1u);
    const QString text = ui.messages().front().text;
    EXPECT_TRUE(text.contains("数据库文件夹所在的磁盘空间不足，压缩没有完成，数据库没有改动。")) << text.toStdString();
    EXPECT_EQ(text.count("详细信息："), 1) << text.toStdString();
    EXPECT_EQ(text.count("database or disk is full"), 1) << text.toStdString();
    EXPECT_EQ(f.result(), 0);
    ASSERT_TRUE(dm().isConnected());
    EXPECT_TRUE(hasMarker(conn(), "压缩前"));
    EXPECT_FALSE(QFileInfo::exists(compacted));
}

// ---- cleanup ------------------------------------------------------------------------------------------

TEST_F(MaintenanceWindows, CleanupAsksThenEmptiesTheDocumentsOnly) {
    conn().exec("insert into [单据汇总] ([单据号]) values('CJ2401010001')");
    conn().exec("insert into [进货单号] values('2024-01-01', 'CJ2401010001')");
    // The count is taken from the database instead of being written here, so the test does not
    // depend on how many warehouses the schema starts with.
    const int warehouses = conn().scalar("select count(*) from [仓库]").toInt();
    auto& f = forms::get<TsjqlForm>();
    {
        ScriptedUi ui;
        ui.answerNext(ui::Answer::Cancel);
        f.BitBtn1Click();
        // Cancel must leave the document row in place; the same window is then used again with Ok.
        EXPECT_EQ(conn().scalar("select count(*) from [单据汇总]").toInt(), 1);
    }
    ScriptedUi ui;
    ui.answerNext(ui::Answer::Ok);
    ui.expectMessage("数据清理完毕！").icon(ui::Icon::Warning);
    f.BitBtn1Click();
    ui.verify();
    EXPECT_EQ(conn().scalar("select count(*) from [单据汇总]").toInt(), 0);
    EXPECT_EQ(conn().scalar("select count(*) from [进货单号]").toInt(), 0);
    EXPECT_EQ(conn().scalar("select count(*) from [仓库]").toInt(), warehouses);
    // Cleanup shares its busy window with compaction and differs in the title it sets.
    EXPECT_EQ(forms::get<TysgcForm>().windowTitle(), "清理数据");
}

// ---- exit backup --------------------------------------------------------------------------------------

TEST_F(MaintenanceWindows, ExitBackupWritesTodaysCopyIntoTheConfiguredFolder) {
    const QString folder = programFolder() + "/lhbak";
    platform::writeInstallationSetting("ExitBackupFolder", folder);
    addMarker(conn(), "退出");
    ScriptedUi ui;
    RunExitBackup();
    EXPECT_TRUE(ui.messages().empty());
    // The exit backup leaves the program disconnected, both here and when it fails, so the marker
    // is read through a separate connection to the copy.
    EXPECT_FALSE(dm().isConnected());
    db::Connection copy;
    copy.open(folder + "/" + data::exitBackupFileName(QDate::currentDate()), harness::kTestDatabasePassword);
    EXPECT_TRUE(hasMarker(copy, "退出"));
}

TEST_F(MaintenanceWindows, ExitBackupThatCannotWriteTellsOnceAndReturns) {
    writeBytes(programFolder() + "/blocker", "a file in the way");
    // The configured folder lies beneath a plain file and so cannot be created.
    platform::writeInstallationSetting("ExitBackupFolder", programFolder() + "/blocker/lhbak");
    ScriptedUi ui;
    ui.expectMessageContaining("退出时的数据备份未能完成").icon(ui::Icon::Warning);
    RunExitBackup();
    ui.verify();
    EXPECT_EQ(ui.messages().size(), 1u);
    EXPECT_FALSE(dm().isConnected());
}

TEST(ExitBackupFolderSetting, DefaultsToAFolderInTheHome) {
    // A bare SchemaDb is enough because no window or command is run. It is made first so that the
    // setting is read and written within the test's own installation.
    harness::SchemaDb db;
    EXPECT_EQ(ExitBackupFolder(), QDir::homePath() + "/lhbak");
    platform::writeInstallationSetting("ExitBackupFolder", " /srv/copies ");
    // The spaces around the stored path are trimmed off when it is read.
    EXPECT_EQ(ExitBackupFolder(), "/srv/copies");
}

}  // namespace
