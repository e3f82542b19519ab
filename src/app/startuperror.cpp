#include "app/startuperror.h"

#include <QDir>
#include <QFileInfo>

#include "app/backup.h"
#include "app/exitbackup.h"
#include "db/error.h"
#include "platform/settings.h"

namespace app {

namespace {

// The engine's own messages (SQLite's result texts), the last line of what the connection reports.
const QString kNotADatabase = QStringLiteral("file is encrypted or is not a database");
const QString kMalformed = QStringLiteral("database disk image is malformed");
const QString kNoTable = QStringLiteral("no such table");
const QString kMissingFile = QStringLiteral("数据库文件不存在");
const QString kNoKey = QStringLiteral("DatabasePassword");
constexpr qint64 kPageSize = 4096;

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

QString restoreAdvice(const QString& databasePath) {
    return QStringLiteral("请从备份文件夹（%1 或 %2）中取最近的备份文件（*.vkb），复制为 %3 后重新启动本系统。")
        .arg(native(ExitBackupFolder()), native(DefaultBackupFolder()), native(databasePath));
}

QString passwordAdvice() {
    return QStringLiteral("请检查 %1 中的 DatabasePassword 设置是否与数据库的密码一致。")
        .arg(native(platform::installationFilePath()));
}

}  // namespace

QString StartupErrorText(const QString& heading, const db::Error& error, const QString& databasePath) {
    const QString text = error.text();
    // The engine's own text where the error carries it; else the connection's own first line names the
    // file, shown apart below, and the rest is the engine's.
    QString engine = error.detail().isEmpty() ? text : error.detail();
    if (error.detail().isEmpty() && text.section(QLatin1Char('\n'), 0, 0).contains(databasePath))
        engine = text.section(QLatin1Char('\n'), 1);
    engine = engine.trimmed();
    if (engine.isEmpty()) engine = text;
    const QFileInfo file(databasePath);
    const qint64 size = file.isFile() ? file.size() : -1;
    const bool cutOff = size >= 0 && size % kPageSize != 0;

    QString what, advice;
    if (text.contains(kMissingFile) || size < 0) {
        what = QStringLiteral("找不到数据库文件。");
        advice = restoreAdvice(databasePath);
    } else if (text.contains(kNoKey)) {
        what = QStringLiteral("没有设置数据库密码。");
        advice = passwordAdvice();
    } else if (size == 0 || engine.contains(kNoTable)) {
        // An empty file opens as a new, empty database: its tables are what is found missing.
        what = QStringLiteral("数据库文件是空的，或不是本系统的数据库：其中没有本系统的数据表。");
        advice = restoreAdvice(databasePath);
    } else if (cutOff || (size < kPageSize)) {
        what = QStringLiteral("数据库文件不完整（%1 字节，不是整页），可能在复制或写入时被截断。").arg(size);
        advice = restoreAdvice(databasePath);
    } else if (engine.contains(kNotADatabase)) {
        // The engine cannot tell a wrong key from a spoilt first page: both leave page 1 unreadable.
        what = QStringLiteral("数据库密码不正确，或数据库文件的首页已损坏。");
        advice = passwordAdvice() + QStringLiteral("\n如果密码无误，") + restoreAdvice(databasePath);
    } else if (engine.contains(kMalformed)) {
        what = QStringLiteral("数据库文件已损坏或不完整：有数据页无法读取。");
        advice = restoreAdvice(databasePath);
    } else {
        what = QStringLiteral("无法读取数据库文件。");
        advice = passwordAdvice() + QStringLiteral("\n或者") + restoreAdvice(databasePath);
    }
    return heading + QLatin1Char('\n') + what + QLatin1Char('\n') + advice + QStringLiteral("\n\n数据库文件：") +
           native(databasePath) + QStringLiteral("\n详细信息：") + engine;
}

}  // namespace app
