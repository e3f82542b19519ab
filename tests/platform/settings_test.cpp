/*
 * Checks reading and writing of the program's INI file and of installation.ini, including text
 * layout, file modes and errors. SettingsTest points the program folder at a temporary folder
 * before each test and resets it afterwards, because that setting outlives a single test. Tests
 * either seed a file with writeAll or use the platform writers, then compare values, raw bytes or
 * permissions.
 */
#include "platform/programfolder.h"
#include "platform/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QFileDevice::Permissions unixPermissions(const QString& path)
{
    // QFile reports the owner bits twice (ReadUser/ReadOwner ...); compare the owner, group and other bits.
    return QFile(path).permissions() & (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                        | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
}

// A file that cannot be opened reads as empty, so callers should compare with text that is not
// empty.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // This check has to come first. An invalid dir_ has an empty path, and an empty path
        // undoes the override, so the tests would work in the real program folder.
        ASSERT_TRUE(dir_.isValid());
        platform::setProgramFolder(dir_.path());
    }
    // Runs before dir_ is destroyed, so the setting does not outlast the folder it points to.
    void TearDown() override { platform::setProgramFolder({}); }

    QStringList filesInFolder() const
    {
        return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir dir_;
};

TEST_F(SettingsTest, MissingFileGivesTheDefaultAndCreatesNothing)
{
    EXPECT_EQ(platform::readIni("korvexs", "Input", ""), QString());
    EXPECT_EQ(platform::readIni("korvexs", "Input", "默认"), QString("默认"));
    EXPECT_EQ(platform::readInstallationSetting("DatabasePassword", "d"), QString("d"));
    EXPECT_TRUE(filesInFolder().isEmpty());
}

TEST_F(SettingsTest, IniFileIsNamedAfterTheProgramInItsFolder)
{
    platform::writeIni("korvexs", "Input", "fcitx");
    EXPECT_EQ(platform::iniFilePath(), dir_.path() + "/" + platform::programName() + ".INI");
    EXPECT_TRUE(QFileInfo::exists(platform::iniFilePath()));
    EXPECT_EQ(platform::readIni("korvexs", "Input"), QString("fcitx"));
}

TEST_F(SettingsTest, ReadsExistingFileLikeAnIniReader)
{
    // The seed combines a byte order mark, CRLF line ends, blanks inside the brackets and around
    // the key, and a section name in capitals. [other] comes first with the same key, so a lookup
    // that ignored sections would return "wrong section" for korvexs.
    writeAll(platform::iniFilePath(),
             "\xEF\xBB\xBF; written by hand\r\n"
             "[other]\r\nInput=wrong section\r\n"
             "[ KORVEXS ]\r\n  input =  拼音输入法  \r\nEmpty=\r\n");
    struct Case { const char* section; const char* key; QString expected; };
    const Case cases[] = {
        {"korvexs", "Input", "拼音输入法"},        // names compare without case, blanks trimmed
        {"korvexs", "Empty", ""},                   // a present empty value is not the default
        {"korvexs", "Missing", "def"},
        {"nosuch", "Input", "def"},
        {"other", "Input", "wrong section"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::readIni(c.section, c.key, "def"), c.expected) << c.section << "/" << c.key;
}

TEST_F(SettingsTest, RewritingOneKeyKeepsEveryOtherLine)
{
    writeAll(platform::iniFilePath(), "; comment\n[other]\nA=1\n\n[korvexs]\nInput=old\nB=2\n");
    platform::writeIni("korvexs", "Input", "新");
    platform::writeIni("korvexs", "Added", "x");
    platform::writeIni("third", "C", "3");
    // Input changes in place, Added goes after B=2 at the end of its section, and the unknown
    // section third is appended after a blank line. The comment and [other] stay as they were.
    EXPECT_EQ(QString::fromUtf8(readAll(platform::iniFilePath())),
              QString("; comment\n[other]\nA=1\n\n[korvexs]\nInput=新\nB=2\nAdded=x\n\n[third]\nC=3\n"));
}

TEST_F(SettingsTest, LineBreakInValueCannotAddAnotherKey)
{
    // Written unchanged, this value would put a second line into the file that reads back as a
    // DatabasePassword entry. The test leaves open what replaces the line break and only wants the
    // start of the value kept.
    platform::writeInstallationSetting("ExitBackupFolder", "/tmp/x\nDatabasePassword=forged");
    EXPECT_EQ(platform::readInstallationSetting("DatabasePassword", "none"), QString("none"));
    EXPECT_TRUE(platform::readInstallationSetting("ExitBackupFolder").startsWith("/tmp/x"));
}

TEST_F(SettingsTest, InstallationFileIsOwnerOnlyAfterCreateAndRewrite)
{
    platform::writeInstallationSetting("DatabasePassword", "s3cret");
    const QString path = platform::installationFilePath();
    EXPECT_EQ(path, dir_.path() + "/installation.ini");
    EXPECT_EQ(unixPermissions(path), kOwnerOnly);
    EXPECT_TRUE(readAll(path).contains("[installation]"));

    // Someone widened the mode by hand: the next write narrows it again.
    QFile(path).setPermissions(kOwnerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // Writing a different key must both restore mode 0600 and carry the stored password over,
    // which the reads below confirm.
    platform::writeInstallationSetting("ExitBackupFolder", "/srv/backup");
    EXPECT_EQ(unixPermissions(path), kOwnerOnly);

    EXPECT_EQ(platform::readInstallationSetting("DatabasePassword"), QString("s3cret"));
    EXPECT_EQ(platform::readInstallationSetting("ExitBackupFolder"), QString("/srv/backup"));
    EXPECT_EQ(filesInFolder(), QStringList{"installation.ini"});   // no temporary file left behind
}

TEST_F(SettingsTest, ProgramIniKeepsTheModeItHas)
{
    writeAll(platform::iniFilePath(), "[korvexs]\nInput=a\n");
    const auto mode = kOwnerOnly | QFileDevice::ReadGroup;
    QFile(platform::iniFilePath()).setPermissions(mode);
    // Unlike installation.ini, this file is not narrowed: mode 0640 set by hand stays after a
    // rewrite.
    platform::writeIni("korvexs", "Input", "b");
    EXPECT_EQ(unixPermissions(platform::iniFilePath()), mode);
}

TEST_F(SettingsTest, WriteIntoMissingFolderThrowsWithThePath)
{
    // Several levels are missing, and the writers are expected to throw instead of creating them.
    const QString gone = dir_.path() + "/no/such/folder";
    platform::setProgramFolder(gone);
    try {
        platform::writeInstallationSetting("DatabasePassword", "s3cret");
        FAIL() << "expected an exception";
    } catch (const std::runtime_error& e) {
        const QString message = QString::fromStdString(e.what());
        EXPECT_TRUE(message.contains("installation.ini")) << e.what();
        // The message may name the file but must not repeat the value being written, since error
        // texts can end up in logs or dialogs.
        EXPECT_FALSE(message.contains("s3cret"));
    }
    EXPECT_THROW(platform::writeIni("korvexs", "Input", "x"), std::runtime_error);
}

TEST(ProgramFolder, OverrideIsCleanedAndCanBeUndone)
{
    // Taken before any override in this test, so the last check can show that an empty path brings
    // back the same folder. The trailing slash has to go because callers append "/" and a file
    // name themselves.
    const QString own = platform::programFolder();
    EXPECT_FALSE(own.endsWith('/'));
    platform::setProgramFolder("/tmp/some/where/");
    EXPECT_EQ(platform::programFolder(), QString("/tmp/some/where"));
    platform::setProgramFolder({});
    EXPECT_EQ(platform::programFolder(), own);
}

} // namespace
