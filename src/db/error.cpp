/*
 * Turns failures of the SQLite engine into the exception the data layer throws. lastEngineError
 * reads code and message from a handle, engineError pairs them with the operator's text that
 * engineFailureText picks, and the Error constructor joins text and detail.
 */
#include "db/error.h"

#include <sqlite3.h>

namespace db {

// The joined text is built twice because the base class is initialised before text_; what()
// carries it as UTF-8.
Error::Error(const QString& message, int code, const QString& detail)
    : std::runtime_error(
          (detail.isEmpty() ? message : message + QStringLiteral("\n详细信息：") + detail).toStdString()),
      text_(detail.isEmpty() ? message : message + QStringLiteral("\n详细信息：") + detail),
      detail_(detail),
      code_(code) {}

QString engineFailureText(int code) {
    // An extended code keeps its primary code in the low byte: 2067 (SQLITE_CONSTRAINT_UNIQUE) &
    // 0xff gives 19, SQLITE_CONSTRAINT.
    switch (code & 0xff) {
    case SQLITE_FULL: return QStringLiteral("磁盘空间已满，本次操作没有保存任何数据。请清理磁盘空间后重试。");
    case SQLITE_CONSTRAINT:
        return QStringLiteral("要保存的记录与已有的记录冲突（例如单据号已被使用），本次操作没有保存。"
                              "该单据可能已在别处保存或修改，请刷新后重试。");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("数据库正被其他程序或操作占用，本次操作没有完成，也没有保存任何数据。请稍后重试。");
    case SQLITE_READONLY:
        return QStringLiteral("数据库文件不能写入，本次操作没有保存。请检查数据库文件及其所在文件夹的写入权限后重试。");
    case SQLITE_IOERR:
        return QStringLiteral("读写数据库文件时出错，本次操作没有完成，也没有保存任何数据。"
                              "请检查磁盘是否可用、空间是否足够后重试。");
    case SQLITE_CANTOPEN:
        return QStringLiteral("无法打开数据库文件或其临时文件，本次操作没有完成。"
                              "请检查数据库文件是否存在、所在文件夹是否可以写入后重试。");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return QStringLiteral("数据库文件已损坏，本次操作没有完成。请退出本系统，从备份文件夹中取最近的备份恢复数据库。");
    case SQLITE_NOMEM:
        return QStringLiteral("内存不足，本次操作没有完成，也没有保存任何数据。请关闭其他程序后重试。");
    default:
        return QStringLiteral("数据库操作失败，本次操作没有完成，也没有保存任何数据。请重试；如果仍然失败，请与系统管理员联系。");
    }
}

Error engineError(int code, const QString& engineText) { return Error(engineFailureText(code), code, engineText); }

Error lastEngineError(sqlite3* handle) {
    // SQLite leaves a null handle when it cannot allocate the connection, so null is reported as
    // out of memory.
    if (!handle) return engineError(SQLITE_NOMEM, QString::fromUtf8(sqlite3_errstr(SQLITE_NOMEM)));
    // Read this before any other call on the handle, which may replace the stored error.
    return engineError(sqlite3_extended_errcode(handle), QString::fromUtf8(sqlite3_errmsg(handle)));
}

}  // namespace db
