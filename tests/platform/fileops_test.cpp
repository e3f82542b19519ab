/*
 * Checks copying, replacing, removing, folder creation, atomic writing and file ages against real
 * files in a temporary folder that is new for each test. A test typically puts its input in place
 * with make, calls the function, then looks at both the result and the disk. Reading back with
 * content shows a damaged target, and comparing entries shows partial copies or temporary files
 * left in the folder. Expected failures go through expectFailureNaming, which wants a message that
 * names the file concerned.
 */
#include "platform/fileops.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class FileOpsTest : public ::testing::Test {
protected:
    // A fatal failure here skips the test body. Without it an invalid dir_ would have an empty
    // path, and path("a.vkd") would become "/a.vkd" in the root folder.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    QString path(const QString& name) const { return dir_.path() + "/" + name; }

    // A failed ASSERT leaves only this helper, not the calling test, and compiles only because the
    // return type is void. Leaving the scope closes f, so the bytes are flushed before the tested
    // function opens the file.
    void make(const QString& name, const QByteArray& content) const
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }

    QByteArray content(const QString& name) const
    {
        // The marker keeps a file that cannot be opened apart from an empty one; both would
        // otherwise compare equal to an empty array.
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    QStringList entries() const
    {
        // Hidden names are included so that a leftover dot file fails the comparison too. The sort
        // is by character code, so expected lists have to be written in that order.
        QStringList list = QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        list.sort();
        return list;
    }

    QTemporaryDir dir_;
};

void expectFailureNaming(const platform::FileResult& r, const QString& name)
{
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(name)) << r.error.toStdString();
    // For "b.vkd" the message must be longer than 5 + 2 = 7 characters, so the bare name with a
    // colon and a blank is not enough.
    EXPECT_GT(r.error.size(), name.size() + 2) << "no system message: " << r.error.toStdString();
}

TEST_F(FileOpsTest, CopyWritesTheWholeFileAndRespectsAnExistingTarget)
{
    const QByteArray big(3 * 1024 * 1024 + 17, 'x');   // more than one read chunk
    make("a.vkd", big);
    make("b.vkd", "old");

    EXPECT_TRUE(platform::copyFile(path("a.vkd"), path("new.vkd")));
    EXPECT_EQ(content("new.vkd"), big);

    // Without the third argument an existing target is refused. The old content afterwards proves
    // that the target was not truncated before the refusal.
    expectFailureNaming(platform::copyFile(path("a.vkd"), path("b.vkd")), "b.vkd");
    EXPECT_EQ(content("b.vkd"), QByteArray("old"));

    EXPECT_TRUE(platform::copyFile(path("a.vkd"), path("b.vkd"), true));
    EXPECT_EQ(content("b.vkd"), big);
    EXPECT_EQ(entries(), (QStringList{"a.vkd", "b.vkd", "new.vkd"}));
}

// Every byte in its place, whatever the size: nothing, less than a buffer, more than one.
TEST_F(FileOpsTest, CopyKeepsEveryByteInItsPlace)
{
    // The sizes come to 0, 1, 8388607 and 8392705 bytes.
    for (const qsizetype size : {qsizetype(0), qsizetype(1), qsizetype(8 << 20) - 1, qsizetype(8 << 20) + 4097}) {
        SCOPED_TRACE(size);
        QByteArray data(size, Qt::Uninitialized);
        // The start value must not be zero, since shifts and XOR would keep it zero and fill data
        // with one byte. Varied bytes reveal swapped or repeated blocks, which a run of equal
        // bytes would hide, and the fixed start makes each run identical.
        quint32 x = 2463534242u;
        for (qsizetype i = 0; i < size; ++i) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            data[i] = char(x);
        }
        make("source.vkd", data);
        // From the second size on, copy.vkd is still there from the round before, so overwriting
        // has to be allowed.
        ASSERT_TRUE(platform::copyFile(path("source.vkd"), path("copy.vkd"), true));
        EXPECT_TRUE(content("copy.vkd") == data);
        EXPECT_EQ(QFileInfo(path("copy.vkd")).size(), size);
    }
    EXPECT_EQ(entries(), (QStringList{"copy.vkd", "source.vkd"}));
}

TEST_F(FileOpsTest, CopyFailuresLeaveNothingBehind)
{
    make("a.vkd", "data");
    expectFailureNaming(platform::copyFile(path("missing.vkd"), path("c.vkd")), "missing.vkd");
    expectFailureNaming(platform::copyFile(path("a.vkd"), path("no/folder/c.vkd")), "c.vkd");
    // Source and target are the same file here, and overwriting is allowed. The copy has to notice
    // this before it opens the target for writing, or the data would be lost; the content check
    // below covers that.
    expectFailureNaming(platform::copyFile(path("a.vkd"), path("a.vkd"), true), "a.vkd");
    EXPECT_EQ(content("a.vkd"), QByteArray("data"));
    EXPECT_EQ(entries(), QStringList{"a.vkd"});
}

TEST_F(FileOpsTest, ReplaceMovesOverTheTarget)
{
    make("marlo1.vkd", "compacted");
    make("marlo.vkd", "original");
    EXPECT_TRUE(platform::replaceFile(path("marlo1.vkd"), path("marlo.vkd")));
    EXPECT_EQ(content("marlo.vkd"), QByteArray("compacted"));
    EXPECT_EQ(entries(), QStringList{"marlo.vkd"});
}

TEST_F(FileOpsTest, FailedReplaceKeepsTheTarget)
{
    make("marlo.vkd", "original");
    // The source was never created, so the message has to name marlo1.vkd and not the target. In
    // the folder case further down it is the target that must be named.
    expectFailureNaming(platform::replaceFile(path("marlo1.vkd"), path("marlo.vkd")), "marlo1.vkd");
    EXPECT_EQ(content("marlo.vkd"), QByteArray("original"));

    ASSERT_TRUE(QDir(dir_.path()).mkdir("folder"));
    expectFailureNaming(platform::replaceFile(path("marlo.vkd"), path("folder")), "folder");
    EXPECT_EQ(content("marlo.vkd"), QByteArray("original"));
}

TEST_F(FileOpsTest, RemoveTakesFilesOnly)
{
    make("old.vkb", "x");
    EXPECT_TRUE(platform::removeFile(path("old.vkb")));
    EXPECT_FALSE(QFileInfo::exists(path("old.vkb")));
    EXPECT_TRUE(platform::removeFile(path("old.vkb"))) << "already gone counts as removed";

    ASSERT_TRUE(QDir(dir_.path()).mkdir("backup"));
    // Even an empty folder is refused, and it must still exist afterwards.
    expectFailureNaming(platform::removeFile(path("backup")), "backup");
    EXPECT_TRUE(QFileInfo(path("backup")).isDir());
}

TEST_F(FileOpsTest, MakePathCreatesParentsAndRefusesAFileInTheWay)
{
    EXPECT_TRUE(platform::makePath(path("lhbak/a/b")));
    EXPECT_TRUE(QFileInfo(path("lhbak/a/b")).isDir());
    EXPECT_TRUE(platform::makePath(path("lhbak/a/b"))) << "an existing folder is fine";

    make("plain", "x");
    expectFailureNaming(platform::makePath(path("plain")), "plain");
    expectFailureNaming(platform::makePath(path("plain/sub")), "plain");
    // An empty path is an error, not a silent success. Only ok is checked, as there is no name to
    // look for in the message.
    EXPECT_FALSE(platform::makePath(QString()).ok);
}

TEST_F(FileOpsTest, AtomicWriteSetsOrKeepsPermissions)
{
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const auto groupRead = ownerOnly | QFileDevice::ReadGroup;
    // On Unix, permissions() also sets the separate User bits for the current user. Masking them
    // out leaves owner, group and other, so a file with mode 0600 compares equal to ownerOnly.
    const auto mask = ownerOnly | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup
                    | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

    EXPECT_TRUE(platform::writeFileAtomic(path("secret"), "k=v\n", ownerOnly));
    EXPECT_EQ(QFile(path("secret")).permissions() & mask, ownerOnly);

    make("plain", "old");
    QFile(path("plain")).setPermissions(groupRead);
    // With no permissions passed, the mode of the existing target must survive the write, here
    // 0640.
    EXPECT_TRUE(platform::writeFileAtomic(path("plain"), "new"));
    EXPECT_EQ(content("plain"), QByteArray("new"));
    EXPECT_EQ(QFile(path("plain")).permissions() & mask, groupRead);

    expectFailureNaming(platform::writeFileAtomic(path("no/folder/x"), "y"), "x");
    EXPECT_EQ(entries(), (QStringList{"plain", "secret"}));
}

TEST_F(FileOpsTest, FileAgeCountsWholeDays)
{
    make("a.vkb", "x");
    const QDate today = QDate::currentDate();
    EXPECT_EQ(platform::fileAgeDays(path("a.vkb"), today), 0);
    // The reference day is a parameter, so a date 31 days ahead ages a fresh file without touching
    // its timestamps.
    EXPECT_EQ(platform::fileAgeDays(path("a.vkb"), today.addDays(31)), 31);
    // A missing file gives no value, which callers can tell from age 0, a file changed today.
    EXPECT_EQ(platform::fileAgeDays(path("none.vkb"), today), std::nullopt);

    const auto dates = platform::fileDates(path("a.vkb"));
    ASSERT_TRUE(dates.has_value());
    EXPECT_TRUE(dates->modified.isValid());
    EXPECT_FALSE(platform::fileDates(path("none.vkb")).has_value());
}

} // namespace
