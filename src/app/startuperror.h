#pragma once
#include <QString>

namespace db {
class Error;
}

namespace app {

// What stopped the database at start-up, in words the operator can act on: which fault it is where the
// engine tells them apart (no key set, no file, an empty or cut-off file, a wrong key or a spoilt first
// page, a damaged page), what to do about it (check DatabasePassword in installation.ini, or put back a
// copy from a backup folder, named), then the file and the engine's own text as detail lines.
// `heading` is the first line ("数据库连接失败，程序将退出。").
QString StartupErrorText(const QString& heading, const db::Error& error, const QString& databasePath);

}  // namespace app
