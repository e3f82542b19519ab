#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QFileDevice>
#include <QString>

#include <optional>

namespace platform {

// Outcome of a file operation: on failure `error` holds the system's message, with the path it concerns.
struct FileResult {
    bool ok = true;
    QString error;
    explicit operator bool() const { return ok; }
    static FileResult success() { return {}; }
    static FileResult failure(QString message) { return {false, std::move(message)}; }
};

// Copies a file. The copy is written to a temporary file beside `to` and renamed into place, so `to` is
// either the old file or the whole copy, never half of one. Refuses an existing `to` unless `overwrite`.
// The copy gets `from`'s permissions, or exactly `permissions` when given (never wider for a moment: the
// temporary file is made readable and writable by the owner only).
FileResult copyFile(const QString& from, const QString& to, bool overwrite = false,
                    std::optional<QFileDevice::Permissions> permissions = std::nullopt);

// Moves `from` over `to` in one step (rename over the target). When the two lie on different file systems
// the file is copied beside `to` first and then renamed, so the replacement is still all or nothing; `from`
// is removed only once `to` is in place.
FileResult replaceFile(const QString& from, const QString& to);

// Removes a file. A file that is already gone counts as removed; a folder is refused.
FileResult removeFile(const QString& path);

// Makes a folder with every missing parent. An existing folder is fine; a file in the way is an error.
FileResult makePath(const QString& folder);

// Writes `data` to `path` through a temporary file in the same folder and a rename. With `permissions`
// the file gets exactly those (the temporary file is created with them, so the content is never readable
// by others, not even for a moment); without, an existing file keeps its own and a new file gets the
// default ones.
FileResult writeFileAtomic(const QString& path, const QByteArray& data,
                           std::optional<QFileDevice::Permissions> permissions = std::nullopt);

// While one lives, every file and folder this process makes is readable and writable by its owner only
// (0600 and 0700, whatever the umask), from the moment it exists: for files made by code that takes no
// mode, such as the database engine's. The umask is the process's: keep the scope to the creation.
class OwnerOnlyFiles {
public:
    OwnerOnlyFiles();
    ~OwnerOnlyFiles();
    OwnerOnlyFiles(const OwnerOnlyFiles&) = delete;
    OwnerOnlyFiles& operator=(const OwnerOnlyFiles&) = delete;

private:
    unsigned previous_ = 0;
};

// Readable and writable by the owner alone.
inline constexpr QFileDevice::Permissions kOwnerReadWrite = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

struct FileDates {
    QDateTime created;   // invalid where the file system keeps no creation time
    QDateTime modified;
};

// Dates of an existing file; nullopt when it does not exist.
std::optional<FileDates> fileDates(const QString& path);

// Whole days from the file's creation (its modification when no creation time is kept) to `today`;
// nullopt when the file does not exist.
std::optional<qint64> fileAgeDays(const QString& path, const QDate& today = QDate::currentDate());

} // namespace platform
