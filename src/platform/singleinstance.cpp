#include "platform/singleinstance.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#else
#include <QLockFile>
#endif

namespace platform {

// Where the system has no lock on an open descriptor, a lock file that knows when its holder is gone.
struct ExclusiveLock::Fallback {
#ifndef Q_OS_UNIX
    explicit Fallback(const QString& path) : lock(path) { lock.setStaleLockTime(0); }
    QLockFile lock;
#endif
};

ExclusiveLock::ExclusiveLock(const QString& path)
    : path_(path)
{
#ifdef Q_OS_UNIX
    // flock, not fcntl: its lock belongs to this descriptor alone, so no other open or close of the
    // same file in this process can drop it, and a second open of it is refused.
    const QByteArray name = QFile::encodeName(path);
    const bool folder = QFileInfo(path).isDir();
    do {
        fd_ = folder ? ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                     : ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) {
        error_ = QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    int rc;
    do {
        rc = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        state_ = State::Held;
        return;
    }
    if (errno == EWOULDBLOCK) {
        state_ = State::Busy;
    } else {
        error_ = QString::fromLocal8Bit(std::strerror(errno));
    }
    ::close(fd_);
    fd_ = -1;
#else
    if (QFileInfo(path).isDir()) {
        error_ = QStringLiteral("locking a folder is not supported here");
        return;
    }
    fallback_ = std::make_unique<Fallback>(path);
    if (fallback_->lock.tryLock(0)) {
        state_ = State::Held;
    } else if (fallback_->lock.error() == QLockFile::LockFailedError) {
        state_ = State::Busy;
    } else {
        error_ = QStringLiteral("cannot create the lock file");
    }
#endif
}

ExclusiveLock::~ExclusiveLock()
{
#ifdef Q_OS_UNIX
    if (fd_ >= 0)
        ::close(fd_);   // the lock goes with the descriptor; the file stays for the next holder
#endif
}

} // namespace platform
