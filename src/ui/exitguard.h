#pragma once
#include <QObject>
#include <functional>

class QWidget;

namespace ui {

// The ways out of a window that are not its own buttons. Qt's dialogs close on Escape and on the close
// box by themselves, dropping whatever was typed; the operators' windows do not. Installed in one line:
//
//   ui::ExitGuard::install(this, [this] { BitBtn4Click(); });                  // the window's "退出"
//   ui::ExitGuard::install(this, [this] { BitBtn2Click(); }, [this] { ... });  // and what Esc does
//
// The close box runs the exit handler instead of closing: the window closes only if the handler closes
// it (after its question about unsaved lines, say). Escape does nothing unless an Escape handler is given.
// A close asked for by the program itself (QWidget::close) is not the operator's and passes.
class ExitGuard : public QObject {
public:
    using Handler = std::function<void()>;
    static ExitGuard* install(QWidget* window, Handler exit, Handler escape = {});
    ExitGuard(QWidget* window, Handler exit, Handler escape);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    Handler exit_;
    Handler escape_;
};

}  // namespace ui
