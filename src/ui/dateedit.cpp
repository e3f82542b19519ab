/*
 * Keeps a date field between 1900-01-01 and 9999-12-31, and converts it to and from text in one
 * format.
 */
#include "ui/dateedit.h"

namespace ui {

DateEdit::DateEdit(QWidget* parent) : QDateEdit(QDate::currentDate(), parent) {
    setDisplayFormat(kFormat);
    setCalendarPopup(true);
    setMinimumDate(QDate(1900, 1, 1));
    setMaximumDate(QDate(9999, 12, 31));
}

QString DateEdit::dateText() const {
    return date().toString(kFormat);
}

bool DateEdit::setDateText(const QString& text) {
    const QDate d = QDate::fromString(text.trimmed(), kFormat);
    // setDate() would clamp rather than refuse: 1899-12-31 would become 1900-01-01.
    if (!d.isValid() || d < minimumDate() || d > maximumDate()) return false;
    setDate(d);
    return true;
}

}  // namespace ui
