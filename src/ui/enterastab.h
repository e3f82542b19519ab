#pragma once
#include <QObject>
#include <QPointer>
#include <QSet>

class QWidget;

namespace ui {

// Enter as Tab for a whole window: Enter in any of its controls is swallowed and the focus moves to the
// next control in tab order. A focused push or tool button is clicked instead, as Enter on a button always did.
// Exempt controls (a memo that takes Enter as a new line) keep their Enter.
//
//   ui::EnterAsTab::install(this)->exempt(Memo1);
//
// It watches the window's controls, including those added later; popups (an open combo list, a
// calendar) are windows of their own and keep their Enter.
class EnterAsTab : public QObject {
public:
    static EnterAsTab* install(QWidget* window);
    explicit EnterAsTab(QWidget* window);
    ~EnterAsTab() override;

    EnterAsTab* exempt(QWidget* control);
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The control after `from` in the window's tab order that can take the focus, or nullptr.
    static QWidget* nextInTabOrder(QWidget* window, QWidget* from);
    // Whether Enter in `w` is this handler's: its window has one installed.
    static bool governs(const QWidget* w);

private:
    bool isExempt(QWidget* w) const;

    QWidget* window_;
    QSet<const QWidget*> exempt_;
};

}  // namespace ui
