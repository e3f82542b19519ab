#pragma once

#include <QString>

#include <memory>

namespace platform {

// An exclusive lock on a file or a folder, held through an open descriptor for as long as the object
// lives. The kernel drops it when the process ends, however it ends, so a crash leaves no claim behind;
// a child process started by this one does not inherit it. A second lock on the same file is refused,
// even within one process. One copy of the program per program folder rests on this.
class ExclusiveLock {
public:
    enum class State {
        Held,    // this object holds the lock
        Busy,    // someone else holds it
        Failed,  // it could not be tried: error() says why
    };

    // Tries once, without waiting. A missing lock file is made, readable and writable by the owner
    // only; a folder is locked as it is (it must exist).
    explicit ExclusiveLock(const QString& path);
    ~ExclusiveLock();
    ExclusiveLock(const ExclusiveLock&) = delete;
    ExclusiveLock& operator=(const ExclusiveLock&) = delete;

    State state() const { return state_; }
    bool held() const { return state_ == State::Held; }
    const QString& path() const { return path_; }
    // The system's message when the lock could not be tried.
    const QString& error() const { return error_; }

private:
    QString path_;
    State state_ = State::Failed;
    QString error_;
    int fd_ = -1;
    struct Fallback;
    std::unique_ptr<Fallback> fallback_;
};

} // namespace platform
