/*
 * Turns Enter into a focus move within one window. The filter sits on the application, so
 * eventFilter sees each key press first, passes over those of other windows and exempt controls,
 * then clicks a button or moves the focus to what nextInTabOrder finds. Installed windows are also
 * kept in a shared set, which governs() reads to tell other Enter handling to stay out.
 */
#include "ui/enterastab.h"

#include <QApplication>
#include <QKeyEvent>
#include <QAbstractButton>

#include "ui/enterkeys.h"

namespace ui {

namespace {

QSet<const QWidget*>& governed() {
    static QSet<const QWidget*> windows;
    return windows;
}

}  // namespace

EnterAsTab* EnterAsTab::install(QWidget* window) {
    return new EnterAsTab(window);
}

EnterAsTab::EnterAsTab(QWidget* window) : QObject(window), window_(window) {
    governed().insert(window);
    // Application-wide, so a key reaches us before the control (and the window's default button) sees it.
    qApp->installEventFilter(this);
}

EnterAsTab::~EnterAsTab() {
    governed().remove(window_);
    if (qApp) qApp->removeEventFilter(this);
}

EnterAsTab* EnterAsTab::exempt(QWidget* control) {
    exempt_.insert(control);
    // Forgets a dying control, so that a later widget at the same address is not taken for exempt.
    connect(control, &QObject::destroyed, this, [this, control] { exempt_.remove(control); });
    return this;
}

bool EnterAsTab::isExempt(QWidget* w) const {
    // Climbs the parents, so exempting a container exempts the controls inside it.
    for (; w && w != window_; w = w->parentWidget())
        if (exempt_.contains(w)) return true;
    return false;
}

bool EnterAsTab::governs(const QWidget* w) {
    return w && governed().contains(w->window());
}

QWidget* EnterAsTab::nextInTabOrder(QWidget* window, QWidget* from) {
    QWidget* w = from;
    for (;;) {
        w = w->nextInFocusChain();
        // The focus chain is a ring: back at the start means no other control qualifies.
        if (!w || w == from) return nullptr;
        if (w->window() != window) continue;
        if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus) continue;
        if (w->focusProxy() || !w->isEnabled() || !w->isVisibleTo(window)) continue;
        return w;
    }
}

bool EnterAsTab::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    auto* w = static_cast<QWidget*>(watched);
    if (w->window() != window_ || isExempt(w)) return false;
    if (pressesOnEnter(w)) {
        static_cast<QAbstractButton*>(w)->click();
        return true;
    }
    QWidget* from = QApplication::focusWidget();
    if (!from || from->window() != window_) from = w;
    if (QWidget* next = nextInTabOrder(window_, from)) next->setFocus(Qt::TabFocusReason);
    // Swallowed even when the focus has nowhere to go.
    return true;
}

}  // namespace ui
