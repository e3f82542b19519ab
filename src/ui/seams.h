#pragma once
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QDialog;
class QWidget;

// The points where a window meets the operator outside its own controls: message boxes, modal
// windows, file and folder choosers, the busy cursor. The program shows real dialogs; tests install
// a scripted Ui that records and answers them.
namespace ui {

enum class Icon { None, Information, Warning, Error, Question };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

struct Message {
    QString text;
    QString title;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
};

// The title every message box carries unless a window names another.
inline const QString kMessageTitle = QStringLiteral("提示信息");

Answer messageBox(const QString& text, Icon icon = Icon::Warning, Buttons buttons = Buttons::Ok,
                  const QString& title = kMessageTitle);
// Shorthands for the common shapes.
void warn(const QString& text);                    // warning icon, OK
void error(const QString& text);                   // error icon, OK
bool confirm(const QString& text, const QString& title = kMessageTitle);  // question icon, OK/Cancel: true on OK

// Shows a dialog modally and returns its result code (QDialog::Accepted / Rejected). Every window has a
// fixed border: a dialog that does not fix its own size is held at the size it opens with while it shows
// (so no window manager offers to resize it or draws a resize handle under it) and is free again after.
// It stays above the window that opened it (keepAboveOpener), and Enter works as ui::installEnterKeys says.
int showModal(QDialog* dialog);

// The window the operator is working in: the innermost dialog showModal is showing, else the active one.
QWidget* openerWindow();
// Keeps the top-level `window` above `openerWindow()` while it shows: the window system's transient
// parent, so a click on the main window does not bury a dialog under it. A window with a parent widget
// already has its parent's; nothing then.
void keepAboveOpener(QWidget* window);

// File choosers: empty result when cancelled.
QString chooseOpenFile(const QString& caption, const QString& folder, const QString& filter);
QString chooseSaveFile(const QString& caption, const QString& folder, const QString& filter);
QString chooseFolder(const QString& caption, const QString& folder);

// The hourglass for the lifetime of the object.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    bool active_ = false;
};

// What the seams call. The default shows real Qt dialogs with Chinese button texts.
class Ui {
public:
    virtual ~Ui() = default;
    virtual Answer message(const Message& m) = 0;
    virtual int modal(QDialog* dialog) = 0;
    virtual QString openFile(const QString& caption, const QString& folder, const QString& filter) = 0;
    virtual QString saveFile(const QString& caption, const QString& folder, const QString& filter) = 0;
    virtual QString folder(const QString& caption, const QString& folder) = 0;
};

Ui& current();
// Installs a replacement (tests); nullptr restores the real one.
void install(std::shared_ptr<Ui> replacement);
// The replacement in force, nullptr while the real one is (so a test can put back what it found).
std::shared_ptr<Ui> installedUi();

}  // namespace ui
