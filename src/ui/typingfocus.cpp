/*
 * Puts keyboard focus on a field and selects its content by the call that fits its type.
 */
#include "ui/typingfocus.h"

#include <QAbstractSpinBox>
#include <QLineEdit>

namespace ui {

void openOn(QWidget* field) {
    if (!field) return;
    field->setFocus(Qt::OtherFocusReason);
    // Other widgets only get the focus; QAbstractSpinBox also covers date edits.
    if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(field)) spin->selectAll();
}

}  // namespace ui
