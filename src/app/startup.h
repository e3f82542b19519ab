#pragma once
#include <QString>
#include <QStringList>
#include <vector>

class QApplication;
class QWidget;

// The program from its first line to its last: the splash, the database, the windows, the input method,
// the login window shown; and the way out.
namespace app {

inline const QString kApplicationTitle = QStringLiteral("岚禾通用企业进销存管理系统");

// Everything before the event loop, in order: the title, the claim on the program folder (a second copy
// is told the program is already running and ends), the splash, the data module connected, the login
// window first of all windows, the main window and the frame's windows, the input method read and applied,
// the login window shown. When the database cannot be opened the error is shown, the splash is freed and
// false returned: no window has been made and the program should end.
bool StartUp(QApplication& application);

// StartUp, the event loop, ShutDown: what main() runs. Returns the program's exit code.
int RunProgram(QApplication& application);

// OK to the exit question of the main window: the exit backup, then the login window is closed, which
// disconnects the database and ends the event loop.
void ExitProgram();

// After the event loop: the splash (if still there), every window and the data module are destroyed, and
// the program folder is given up.
void ShutDown();

// The input-method name of the settings file, read at start-up; empty when the file or key is missing.
QString InputMethodName();
// Reads section korvexs, key Input of the settings file.
QString ReadInputMethodSetting();

// Gives the name to the free-text fields of every window that has them: windows that exist now at once,
// windows made later when they are first shown. An empty name clears theirs.
void ApplyInputMethod(const QString& name);

// The free-text fields (object names) that take the input method, window class by window class.
struct InputMethodWindow {
    QString windowClass;
    QStringList fields;
};
const std::vector<InputMethodWindow>& InputMethodFields();

// The class name a window is listed under.
QString WindowClassName(const QWidget* window);

}  // namespace app
