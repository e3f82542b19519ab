#pragma once
#include <QCloseEvent>
#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <QtTest/qtestspontaneevent.h>

// What the window system does for a test that drives a shown window with real events.
namespace realevents {

// Shows the window and waits until it is the active one, so focus moves and key presses reach it.
inline bool showActive(QWidget& w) {
    w.show();
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}

// The title bar's close box: the close event the window system sends (spontaneous, unlike close()).
// True when the window let itself be closed.
inline bool pressCloseBox(QWidget& w) {
    QCloseEvent e;
    QSpontaneKeyEvent::setSpontaneous(&e);
    QCoreApplication::instance()->notify(&w, &e);   // sendEvent would make it the program's own
    return e.isAccepted();
}

}  // namespace realevents
