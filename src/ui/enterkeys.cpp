#include "ui/enterkeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

#include "ui/datagrid.h"
#include "ui/enterastab.h"

namespace ui {

namespace {

class EnterKeys final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        auto* w = static_cast<QWidget*>(watched);
        // The key once, where it was typed (the window's focus control); not again on its way up.
        if (w->isWindow() || w->window()->focusWidget() != w || EnterAsTab::governs(w)) return false;
        if (pressesOnEnter(w)) {
            static_cast<QAbstractButton*>(w)->click();
            return true;
        }
        // (a cell being edited has its editor focused, not the grid); a grid a double click does nothing on
        // leaves Enter to the window (its default button)
        if (auto* grid = qobject_cast<DataGrid*>(w); grid && grid->actsOnDoubleClick()) {
            const QModelIndex current = grid->currentIndex();
            if (!current.isValid()) return false;
            Q_EMIT grid->doubleClicked(current);
            return true;
        }
        return false;
    }
};

}  // namespace

void installEnterKeys() {
    static EnterKeys* keys = nullptr;
    if (keys || !qApp) return;
    keys = new EnterKeys;
    keys->setParent(qApp);
    qApp->installEventFilter(keys);
}

bool pressesOnEnter(const QWidget* w) {
    if (!w || !w->isEnabled() || !w->isVisible()) return false;
    return qobject_cast<const QPushButton*>(w) || qobject_cast<const QToolButton*>(w);
}

}  // namespace ui
