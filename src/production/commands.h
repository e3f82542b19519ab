#pragma once
#include <QString>

// The commands of production, by the caption the main window shows (also their right's function name).
inline const QString kCommandCppl = QStringLiteral("产品配料");
