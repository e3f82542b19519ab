#pragma once

#include <QString>

namespace platform {

// The program's settings file, programFolder()/programName() + ".INI", an INI file of [section] key=value
// lines. Section and key names compare without regard to ASCII case, as INI readers traditionally do.
// A missing file, section or key gives `def` and reports nothing.
QString readIni(const QString& section, const QString& key, const QString& def = {});

// Sets one key, keeping every other line of the file. The file is rewritten through a temporary file and a
// rename, so a failed write leaves the old file whole. Throws std::runtime_error with the system's message
// when the file cannot be written.
void writeIni(const QString& section, const QString& key, const QString& value);

// Installation settings: secrets such as the database key and machine-specific folders. They live in
// programFolder()/installation.ini, section [installation], readable by the owner only (mode 0600 when the
// file is made and after every rewrite). Values are never logged by this layer.
QString readInstallationSetting(const QString& key, const QString& def = {});

// Same write rules as writeIni(); throws std::runtime_error with the system's message on failure.
void writeInstallationSetting(const QString& key, const QString& value);

// Full paths of the two files, for messages and tests.
QString iniFilePath();
QString installationFilePath();

} // namespace platform
