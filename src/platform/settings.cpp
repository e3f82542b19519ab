/*
 * Reads and writes single keys in two INI files beside each other in the program folder. Nothing
 * is cached: each read parses the file again, and each write loads it, changes one key and
 * replaces the whole file. The public functions differ only in the path, section and permissions
 * they pass to the shared helpers.
 */
#include "platform/settings.h"

#include "platform/fileops.h"
#include "platform/inifile.h"
#include "platform/programfolder.h"

#include <QFile>

#include <stdexcept>

namespace platform {
namespace {

const QString kInstallationSection = QStringLiteral("installation");

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// A missing or unreadable file reads as empty: every key then takes its default.
IniDocument load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return IniDocument::parse({});
    return IniDocument::parse(file.readAll());
}

QString read(const QString& path, const QString& section, const QString& key, const QString& def)
{
    bool found = false;
    const QString value = load(path).value(section, key, &found);
    // A key that is present but empty returns the empty value; the default stands in only for a
    // missing key.
    return found ? value : def;
}

void write(const QString& path, const QString& section, const QString& key, const QString& value,
           std::optional<QFileDevice::Permissions> permissions)
{
    IniDocument doc = load(path);
    doc.setValue(section, key, value);
    // writeFileAtomic() reports failure through its result, which is turned into an exception here
    // so that a lost setting cannot go unnoticed by callers.
    if (FileResult r = writeFileAtomic(path, doc.toUtf8(), permissions); !r)
        throw std::runtime_error(r.error.toStdString());
}

} // namespace

QString iniFilePath()
{
    return programFolder() + QLatin1Char('/') + programName() + QStringLiteral(".INI");
}

QString installationFilePath()
{
    return programFolder() + QStringLiteral("/installation.ini");
}

QString readIni(const QString& section, const QString& key, const QString& def)
{
    return read(iniFilePath(), section, key, def);
}

void writeIni(const QString& section, const QString& key, const QString& value)
{
    // Without explicit permissions an existing settings file keeps the ones it has.
    write(iniFilePath(), section, key, value, std::nullopt);
}

QString readInstallationSetting(const QString& key, const QString& def)
{
    return read(installationFilePath(), kInstallationSection, key, def);
}

void writeInstallationSetting(const QString& key, const QString& value)
{
    // Permissions are passed on each write, so a file whose mode was widened by hand is narrowed
    // again.
    write(installationFilePath(), kInstallationSection, key, value, kOwnerOnly);
}

} // namespace platform
