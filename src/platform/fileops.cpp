/*
 * Copies, moves, writes and removes files, reporting failures as a FileResult that names the path
 * and the reason. New content is written to a temporary file beside the target, flushed to the
 * disk, given its permissions and only then renamed over the target, so a failure before the
 * rename leaves the old file as it was. copyFile, writeFileAtomic and replaceFile's move between
 * file systems all work this way.
 */
#include "platform/fileops.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

#include <vector>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {
namespace {

namespace fs = std::filesystem;

// The path class converts from UTF-16 itself, so Chinese file names do not depend on a narrow
// locale encoding.
fs::path toPath(const QString& p)
{
    return fs::path(p.toStdU16String());
}

FileResult failed(const QString& path, const QString& message)
{
    return FileResult::failure(QDir::toNativeSeparators(path) + QStringLiteral(": ") + message);
}

FileResult failed(const QString& path, const std::error_code& ec)
{
    return failed(path, QString::fromLocal8Bit(ec.message().c_str()));
}

// Flushes the file's content to the disk before it is renamed into place, so a power cut cannot leave
// the new name pointing at empty blocks.
bool syncToDisk(QFile& file)
{
    // flush() only hands Qt's buffer to the system; fsync then forces the system's cache to the
    // disk, so the order matters.
    if (!file.flush())
        return false;
#ifdef Q_OS_UNIX
    return ::fsync(file.handle()) == 0;
#else
    return true;
#endif
}

// A temporary file in the folder of `target` (same file system, so the final rename is atomic). It is
// created readable and writable by the owner only.
std::unique_ptr<QTemporaryFile> openTemporaryBeside(const QString& target, QString* error)
{
    const QFileInfo info(target);
    // For /data/a.txt the template is /data/.a.txt.XXXXXX, whose X's Qt replaces to get an unused
    // name.
    auto tmp = std::make_unique<QTemporaryFile>(info.absolutePath() + QStringLiteral("/.") + info.fileName()
                                                + QStringLiteral(".XXXXXX"));
    // Any early return in a caller thus deletes the unfinished file; callers switch this off after
    // the rename.
    tmp->setAutoRemove(true);
    if (!tmp->open()) {
        *error = tmp->errorString();
        return nullptr;
    }
    return tmp;
}

FileResult renameOver(const QString& from, const QString& to)
{
    std::error_code ec;
    fs::rename(toPath(from), toPath(to), ec);
    if (ec)
        return failed(to, ec);
    return FileResult::success();
}

// Copies every byte of the open file `in` to the open, empty file `out`: in the kernel where it can
// (copy_file_range: no trip through this process), else through one large buffer. Returns 0 or errno.
int copyContent(int in, int out)
{
#ifdef Q_OS_LINUX
    for (;;) {
        // Null offsets make the call use and advance both files' own positions. One call moves at
        // most 1 GiB, so a 2.5 GiB file needs at least three, plus a last one that returns 0.
        const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, size_t(1) << 30, 0);
        if (n > 0)
            continue;
        if (n == 0)
            return 0;
        if (errno == EINTR)
            continue;
        // Not offered between these files (another file system, an old kernel): nothing was written yet
        // only when the offsets are still at the start, which the fallback checks.
        if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP)
            return errno;
        break;
    }
    // A position other than 0 means the kernel call failed after copying a part; that is reported
    // as EIO, not resumed.
    if (::lseek(in, 0, SEEK_CUR) != 0 || ::lseek(out, 0, SEEK_CUR) != 0)
        return EIO;
#endif
#ifdef Q_OS_UNIX
    std::vector<char> buffer(size_t(8) << 20);
    for (;;) {
        ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return 0;
        // write may take fewer bytes than offered: if 5000000 of 8388608 are accepted, p moves on
        // and the remaining 3388608 go in the next round.
        for (const char* p = buffer.data(); n > 0;) {
            const ssize_t w = ::write(out, p, size_t(n));
            if (w < 0 && errno == EINTR)
                continue;
            if (w < 0)
                return errno;
            p += w;
            n -= w;
        }
    }
#else
    // Not reached from copyThroughTemporary, which has its own Qt loop on such platforms.
    return ENOSYS;
#endif
}

// Copies `from` into the open temporary file (one flush to the disk at the end), then moves it over `to`
// with `from`'s permissions or the given ones.
FileResult copyThroughTemporary(const QString& from, const QString& to,
                                std::optional<QFileDevice::Permissions> permissions = std::nullopt)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return failed(from, source.errorString());
    QString error;
    auto tmp = openTemporaryBeside(to, &error);
    if (!tmp)
        return failed(to, error);
#ifdef Q_OS_UNIX
    if (const int e = copyContent(source.handle(), tmp->handle()); e != 0)
        return failed(to, std::error_code(e, std::generic_category()));
    // copyContent writes to the descriptor directly, so no Qt buffer needs flushing first.
    if (::fsync(tmp->handle()) != 0)
        return failed(to, std::error_code(errno, std::generic_category()));
#else
    QByteArray chunk;
    while (!(chunk = source.read(8 << 20)).isEmpty()) {
        if (tmp->write(chunk) != chunk.size())
            return failed(to, tmp->errorString());
    }
    // An empty chunk ends the loop both at the end of the file and on a read error; only this
    // check tells them apart.
    if (source.error() != QFileDevice::NoError)
        return failed(from, source.errorString());
    if (!syncToDisk(*tmp))
        return failed(to, tmp->errorString());
#endif
    // Done before the rename, which carries the mode along; the temporary file starts with
    // owner-only access.
    tmp->setPermissions(permissions.value_or(source.permissions()));
    tmp->close();
    if (FileResult r = renameOver(tmp->fileName(), to); !r)
        return r;
    // The temporary name no longer belongs to this object, so its destructor must not try to
    // delete it.
    tmp->setAutoRemove(false);
    return FileResult::success();
}

} // namespace

FileResult copyFile(const QString& from, const QString& to, bool overwrite,
                    std::optional<QFileDevice::Permissions> permissions)
{
    const QFileInfo source(from);
    if (!source.exists())
        return failed(from, std::make_error_code(std::errc::no_such_file_or_directory));
    if (source.isDir())
        return failed(from, std::make_error_code(std::errc::is_a_directory));
    const QFileInfo target(to);
    if (target.isDir())
        return failed(to, std::make_error_code(std::errc::is_a_directory));
    if (target.exists() && !overwrite)
        return failed(to, std::make_error_code(std::errc::file_exists));
    // Canonical paths resolve symbolic links, so a target that links to the source also counts as
    // the same file.
    if (target.exists() && source.canonicalFilePath() == target.canonicalFilePath())
        return failed(to, QStringLiteral("source and destination are the same file"));
    return copyThroughTemporary(from, to, permissions);
}

// Moves `from` over `to`, replacing an existing file. If the copying branch cannot remove the
// source, the result is a failure although `to` already holds the new content.
FileResult replaceFile(const QString& from, const QString& to)
{
    const QFileInfo source(from);
    if (!source.exists())
        return failed(from, std::make_error_code(std::errc::no_such_file_or_directory));
    if (QFileInfo(to).isDir())
        return failed(to, std::make_error_code(std::errc::is_a_directory));
    std::error_code ec;
    fs::rename(toPath(from), toPath(to), ec);
    if (!ec)
        return FileResult::success();
    // Only a move between file systems falls back to copying; any other rename error is final.
    if (ec != std::errc::cross_device_link)
        return failed(to, ec);
    if (FileResult r = copyThroughTemporary(from, to); !r)
        return r;
    return removeFile(from);
}

FileResult removeFile(const QString& path)
{
    const QFileInfo info(path);
    // A link to a folder passes this check, and fs::remove deletes the link, not the folder behind
    // it.
    if (info.isDir() && !info.isSymLink())
        return failed(path, std::make_error_code(std::errc::is_a_directory));
    std::error_code ec;
    fs::remove(toPath(path), ec);   // false without error when the file is already gone
    if (ec)
        return failed(path, ec);
    return FileResult::success();
}

FileResult makePath(const QString& folder)
{
    if (folder.isEmpty())
        return failed(folder, std::make_error_code(std::errc::no_such_file_or_directory));
    std::error_code ec;
    // Creates missing parents too; a folder that already exists is no error.
    fs::create_directories(toPath(folder), ec);
    if (ec)
        return failed(folder, ec);
    if (!QFileInfo(folder).isDir())
        return failed(folder, std::make_error_code(std::errc::not_a_directory));
    return FileResult::success();
}

FileResult writeFileAtomic(const QString& path, const QByteArray& data,
                           std::optional<QFileDevice::Permissions> permissions)
{
    if (QFileInfo(path).isDir())
        return failed(path, std::make_error_code(std::errc::is_a_directory));
    QString error;
    auto tmp = openTemporaryBeside(path, &error);
    if (!tmp)
        return failed(path, error);
    if (tmp->write(data) != data.size() || !syncToDisk(*tmp))
        return failed(path, tmp->errorString());

    // Explicit permissions win, then those of the file being replaced, so a 0600 file stays 0600;
    // a new file gets 0644.
    QFileDevice::Permissions wanted;
    if (permissions)
        wanted = *permissions;
    else if (QFileInfo::exists(path))
        wanted = QFile(path).permissions();
    else
        wanted = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    if (!tmp->setPermissions(wanted))
        return failed(path, tmp->errorString());
    tmp->close();
    if (FileResult r = renameOver(tmp->fileName(), path); !r)
        return r;
    tmp->setAutoRemove(false);
    return FileResult::success();
}

OwnerOnlyFiles::OwnerOnlyFiles()
{
#ifdef Q_OS_UNIX
    // Removes group and other access from whatever is created meanwhile: a requested 0666 becomes
    // 0600. The mask belongs to the whole process, so other threads are affected too, and nested
    // objects must end in reverse order.
    previous_ = ::umask(077);
#endif
}

OwnerOnlyFiles::~OwnerOnlyFiles()
{
#ifdef Q_OS_UNIX
    ::umask(static_cast<mode_t>(previous_));
#endif
}

std::optional<FileDates> fileDates(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return std::nullopt;
    return FileDates{info.birthTime(), info.lastModified()};
}

std::optional<qint64> fileAgeDays(const QString& path, const QDate& today)
{
    const auto dates = fileDates(path);
    if (!dates)
        return std::nullopt;
    // Not every file system records a creation time; the last change stands in when it is invalid.
    const QDateTime from = dates->created.isValid() ? dates->created : dates->modified;
    // Counts calendar days, not 24-hour spans: a file from 23:59 yesterday is 1 day old, and one
    // dated after `today` gives a negative number.
    return from.date().daysTo(today);
}

} // namespace platform
