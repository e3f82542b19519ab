#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace platform {

// Input methods on this platform.
//
// What it cannot do: on Linux the input method is chosen by the desktop's input-method framework (fcitx,
// ibus and the like) for the whole session; an application can neither list that framework's engines
// through Qt nor switch the engine for one field. So the name chosen for a field is kept with the field
// (and read back by inputMethodOf) and the field is marked as plain text entry, which lets the framework
// offer its composition there; which engine is active stays the operator's choice in the desktop.

// Names of the input methods this session offers, without duplicates, in a stable order: the frameworks
// named by QT_IM_MODULE, GTK_IM_MODULE and XMODIFIERS ("@im=..."), the frameworks found installed
// (fcitx5, fcitx, ibus), and the keyboard language Qt reports (e.g. "zh-CN"). May be empty.
QStringList installedInputMethods();

// Gives `field` the input-method name (empty clears it) and the hints for free text. Fields that are not
// text entry fields (no input-method support) keep their hints and only store the name.
void applyInputMethod(QWidget* field, const QString& name);

// The name last applied to `field`; empty when none.
QString inputMethodOf(const QWidget* field);

} // namespace platform
