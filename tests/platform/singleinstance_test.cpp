/*
 * Checks that a lock file admits one holder at a time, whether the rival sits in the same process
 * or in another, and that the claim ends with its holder. The fixture gives each test its own
 * temporary folder, so lock paths do not meet between tests. Rivals are a second lock object or a
 * forked child that reports over a pipe once it has tried the lock. Tests that end a holder then
 * take the lock again to prove it is free.
 */
#include "platform/singleinstance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using State = platform::ExclusiveLock::State;

class ExclusiveLockTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString path(const QString& name) const { return dir_.path() + "/" + name; }

    // A child process that takes the lock and keeps it until it is killed; -1 when it could not.
    pid_t holdInChild(const QString& lockPath) const
    {
        // The pipe orders the two processes: the parent's read returns only after the child has
        // tried the lock and written its answer, so the caller does not race the child.
        int ready[2];
        if (::pipe(ready) != 0)
            return -1;
        const pid_t pid = ::fork();
        // The child leaves this block only by _exit or a signal, so it never returns into the test
        // runner and never runs the lock's destructor.
        if (pid == 0) {
            ::close(ready[0]);
            const platform::ExclusiveLock lock(lockPath);
            const char held = lock.held() ? 'y' : 'n';
            if (::write(ready[1], &held, 1) != 1)
                ::_exit(1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        // With the parent's write end closed, a child that dies before writing gives end of file
        // here instead of a read that blocks forever.
        char held = 'n';
        const bool told = pid > 0 && ::read(ready[0], &held, 1) == 1;
        ::close(ready[0]);
        if (told && held == 'y')
            return pid;
        // A child that answered 'n' is still sitting in pause, so it has to be killed and reaped.
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        return -1;
    }

    QTemporaryDir dir_;
};

TEST_F(ExclusiveLockTest, ASecondLockOnTheSameFileIsRefusedOneOnAnotherIsNot)
{
    ASSERT_TRUE(QDir().mkpath(path("a")) && QDir().mkpath(path("b")));
    auto first = std::make_unique<platform::ExclusiveLock>(path("a/app.lock"));
    ASSERT_EQ(first->state(), State::Held);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path("a/app.lock")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "owner-only lock file";

    // The first lock is held throughout the table. "b/../a/app.lock" differs as a string but
    // reaches the same file, so comparing path texts would miss it.
    struct Case {
        const char* what;
        QString path;
        State expected;
    } cases[] = {
        {"same file, same process", path("a/app.lock"), State::Busy},
        {"same file, another spelling", path("b/../a/app.lock"), State::Busy},
        {"another folder", path("b/app.lock"), State::Held},
        {"a folder itself", path("b"), State::Held},
        {"a folder that is missing", path("none/app.lock"), State::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const platform::ExclusiveLock second(c.path);
        EXPECT_EQ(second.state(), c.expected);
        // An error text belongs to Failed alone; Busy is an ordinary outcome and leaves it empty.
        EXPECT_EQ(second.error().isEmpty(), c.expected != State::Failed) << second.error().toStdString();
    }

    first.reset();
    EXPECT_TRUE(platform::ExclusiveLock(path("a/app.lock")).held()) << "released with its holder";
    EXPECT_TRUE(QFileInfo::exists(path("a/app.lock"))) << "the file stays for the next holder";
}

TEST_F(ExclusiveLockTest, AHolderKilledOutrightLeavesNoClaimBehind)
{
    const QString lockPath = path("app.lock");
    const pid_t child = holdInChild(lockPath);
    ASSERT_GT(child, 0);
    EXPECT_EQ(platform::ExclusiveLock(lockPath).state(), State::Busy) << "held by the other process";
    EXPECT_EQ(platform::ExclusiveLock(path("other.lock")).state(), State::Held);

    // SIGKILL cannot be caught, so no cleanup code runs in the child. Waiting for it ensures the
    // process is gone before the lock is tried again.
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_TRUE(platform::ExclusiveLock(lockPath).held()) << "the kernel dropped the dead holder's lock";
}

// A program this one starts (a viewer opened from a window, say) must not keep the claim alive.
TEST_F(ExclusiveLockTest, AProgramStartedByTheHolderDoesNotInheritTheLock)
{
    auto lock = std::make_unique<platform::ExclusiveLock>(path("app.lock"));
    ASSERT_TRUE(lock->held());
    QProcess child;
    child.start("sleep", {"30"});
    ASSERT_TRUE(child.waitForStarted());
    // The sleeping program is still running at this point, so a lock it had inherited could
    // outlive its owner here.
    lock.reset();
    EXPECT_TRUE(platform::ExclusiveLock(path("app.lock")).held());
    child.kill();
    child.waitForFinished();
}

} // namespace
