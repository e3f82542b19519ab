/*
 * Filters one window's events so that Escape and the close box run the given handlers in place of
 * Qt's default closing.
 */
#include "ui/exitguard.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QWidget>

namespace ui {

ExitGuard* ExitGuard::install(QWidget* window, Handler exit, Handler escape) {
    return new ExitGuard(window, std::move(exit), std::move(escape));
}

ExitGuard::ExitGuard(QWidget* window, Handler exit, Handler escape)
    : QObject(window), window_(window), exit_(std::move(exit)), escape_(std::move(escape)) {
    window->installEventFilter(this);
}

bool ExitGuard::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_) return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        // An Escape no control of the window took comes here on its way to the dialog's reject.
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Escape) return false;
        if (escape_) escape_();
        // Swallowed without a handler too, or the dialog would reject itself.
        return true;
    }
    case QEvent::Close:
        // Only a close from the window system is spontaneous; the exit handler can therefore call
        // close() without being run again.
        if (!event->spontaneous()) return false;
        event->ignore();
        if (exit_) exit_();
        return true;
    default:
        return false;
    }
}

}  // namespace ui
