/*
 * Starts the program against a database that is damaged, missing or given the wrong password, and
 * checks the single message shown. The file's intact bytes are read first, and each row of the
 * table derives its own file from them, so no row inherits the damage of the one before. Every
 * round replaces the file, writes the password setting, calls app::StartUp, reads the message and
 * calls app::ShutDown.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <optional>

#include "app/backup.h"
#include "app/exitbackup.h"
#include "app/login.h"
#include "app/startup.h"
#include "data/korvexsDM.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "platform/settings.h"
#include "ui/forms.h"

namespace {

QApplication& application() { return *static_cast<QApplication*>(QCoreApplication::instance()); }

class StartupErrorsTest : public SchemaDbTest {};

// Each way the database can fail at start-up is named in Chinese with what to do, the engine's text
// kept as a detail line, and no window is made.
TEST_F(StartupErrorsTest, EachFaultOfTheDatabaseIsNamedWithWhatToDo) {
    const QString path = TkorvexsDMForm::databasePath();
    korvexsDMForm().disconnect();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray good = f.readAll();
    f.close();
    // With at least four pages, 16384 bytes, the cut to 2 * 4096 + 17 = 8209 really loses data,
    // and the cut at half the pages keeps two or more whole ones.
    ASSERT_GE(good.size(), 4 * 4096);
    // XOR with a nonzero value changes each of the 64 bytes whatever it held; spoilt(100) damages
    // bytes 100 to 163, inside the first page, and keeps the length.
    auto spoilt = [&](qint64 at) {
        QByteArray b = good;
        for (int i = 0; i < 64; ++i) b[at + i] = char(b[at + i] ^ 0x5a);
        return b;
    };
    const QString checkPassword = "请检查 " + platform::installationFilePath() + " 中的 DatabasePassword 设置";
    const QString restore = "复制为 " + path + " 后重新启动本系统";
    struct Case {
        const char* what;
        std::optional<QByteArray> bytes;   // nullopt: no file
        QString key;
        QString fault;
        QString advice;
        QString detail;
    };
    const Case cases[] = {
        {"wrong key", good, "not-the-key", "数据库密码不正确，或数据库文件的首页已损坏。", checkPassword,
         "file is encrypted or is not a database"},
        {"first page spoilt", spoilt(100), harness::kTestDatabasePassword, "数据库密码不正确，或数据库文件的首页已损坏。",
         checkPassword, "file is encrypted or is not a database"},
        {"cut off inside a page", good.left(2 * 4096 + 17), harness::kTestDatabasePassword,
         "数据库文件不完整（8209 字节，不是整页），可能在复制或写入时被截断。", restore, "database disk image is malformed"},
        {"cut off inside the first page", good.left(100), harness::kTestDatabasePassword,
         "数据库文件不完整（100 字节，不是整页），可能在复制或写入时被截断。", restore, "file is encrypted or is not a database"},
        {"cut off at a page", good.left(good.size() / 4096 / 2 * 4096), harness::kTestDatabasePassword,
         "数据库文件已损坏或不完整：有数据页无法读取。", restore, "database disk image is malformed"},
        {"empty file", QByteArray(), harness::kTestDatabasePassword, "数据库文件是空的，或不是本系统的数据库：其中没有本系统的数据表。",
         restore, "no such table"},
        {"no file", std::nullopt, harness::kTestDatabasePassword, "找不到数据库文件。", restore, "数据库文件不存在"},
        {"no key", good, "", "没有设置数据库密码。", checkPassword, "DatabasePassword"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        forms::reset();
        korvexsDMForm().disconnect();
        // SQLite could apply a write-ahead log left from an earlier round to the new file, so both
        // side files go too.
        QFile::remove(path + "-wal");
        QFile::remove(path + "-shm");
        QFile::remove(path);
        // Asks whether there are bytes to write, not how many: an empty QByteArray still creates a
        // file of zero bytes, a different fault from no file. The end of the block closes it
        // before StartUp.
        if (c.bytes) {
            QFile o(path);
            ASSERT_TRUE(o.open(QIODevice::WriteOnly));
            o.write(*c.bytes);
        }
        platform::writeInstallationSetting("DatabasePassword", c.key);
        ScriptedUi ui;
        ui.allowOtherMessages();
        EXPECT_FALSE(app::StartUp(application()));
        ASSERT_EQ(ui.messages().size(), 1u);
        const QString text = ui.messages().front().text;
        const QStringList lines = text.split('\n');
        EXPECT_TRUE(lines.value(0).endsWith("程序将退出。")) << text.toStdString();
        EXPECT_EQ(lines.value(1), c.fault) << text.toStdString();
        EXPECT_TRUE(text.contains(c.advice)) << text.toStdString();
        // Only text after the marker counts; without the marker the section is empty and the check
        // fails.
        EXPECT_TRUE(text.section("详细信息：", 1).contains(c.detail)) << text.toStdString();
        EXPECT_FALSE(text.contains("密码错误或文件不是数据库")) << "the old lump of every fault";
        EXPECT_FALSE(text.contains(harness::kTestDatabasePassword));
        EXPECT_FALSE(forms::exists<TLoginForm>());
        app::ShutDown();
    }
    // The advice names the backup folders.
    ScriptedUi ui;
    ui.allowOtherMessages();
    forms::reset();
    // The last row put the intact bytes back, so the wrong password is the only fault here.
    platform::writeInstallationSetting("DatabasePassword", "not-the-key");
    EXPECT_FALSE(app::StartUp(application()));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_TRUE(ui.messages().front().text.contains(ExitBackupFolder()));
    EXPECT_TRUE(ui.messages().front().text.contains(DefaultBackupFolder()));
}

}  // namespace
