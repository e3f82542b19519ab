#pragma once

#include <QString>

namespace platform {

// Folder of the running executable, without a trailing slash. The settings file, data/, backup/ and the
// template folder all live under it. Tests and tools may point it elsewhere with setProgramFolder().
QString programFolder();

// Overrides programFolder() for the rest of the process (an empty path restores the executable's folder).
void setProgramFolder(const QString& folder);

// Base name of the executable without any extension ("korvexs"); the settings file is
// programFolder() + "/" + programName() + ".INI".
QString programName();

} // namespace platform
