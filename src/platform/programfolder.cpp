/*
 * Works out the program's folder and name from the executable's path, with a process-wide override
 * for the folder that takes precedence while it is not empty. The name ignores the override.
 */
#include "platform/programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace platform {
namespace {

QString& overrideFolder()
{
    static QString folder;
    return folder;
}

// The executable's path, also when no QCoreApplication exists yet (tools, early start-up).
QString executablePath()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    if (self.exists())
        return self.canonicalFilePath();
    return {};
}

QString withoutTrailingSlash(QString path)
{
    // The size test keeps the root folder "/" from becoming an empty string.
    path = QDir::cleanPath(path);
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

} // namespace

QString programFolder()
{
    if (!overrideFolder().isEmpty())
        return overrideFolder();
    const QString exe = executablePath();
    if (exe.isEmpty())
        return withoutTrailingSlash(QDir::currentPath());
    return withoutTrailingSlash(QFileInfo(exe).absolutePath());
}

void setProgramFolder(const QString& folder)
{
    // A relative folder is made absolute now, so a later change of the working directory does not
    // move it.
    overrideFolder() = folder.isEmpty() ? QString() : withoutTrailingSlash(QFileInfo(folder).absoluteFilePath());
}

QString programName()
{
    const QString exe = executablePath();
    if (exe.isEmpty())
        return QStringLiteral("korvexs");
    // Only the last extension goes: "tool.v2.bin" gives "tool.v2".
    return QFileInfo(exe).completeBaseName();
}

} // namespace platform
