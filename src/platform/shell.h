#pragma once

#include <QString>

namespace platform {

// Opens a local file (a help page, a picture) with the desktop's program for its type. Only existing local
// files are handed on: no URLs and no program is started by name. False when the file is missing or the
// desktop refuses it.
bool openWithDesktop(const QString& path);

} // namespace platform
