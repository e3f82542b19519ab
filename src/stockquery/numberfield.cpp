/*
 * Parses a field's text and then checks its range, setting the caller's value only when both
 * succeed.
 */
#include "stockquery/numberfield.h"

#include <QLineEdit>

#include "ui/numbercheck.h"
#include "ui/windowparts.h"

bool ReadTypedNumber(QLineEdit* field, const QString& caption, double* out) {
    if (field->text().trimmed().isEmpty()) field->setText(QStringLiteral("0"));
    bool ok = false;
    const double value = field->text().trimmed().toDouble(&ok);
    if (!ok) return ui::refuse(field, caption + QStringLiteral("必须是数字！"));
    if (!ui::checkNumber(field, caption, value, ui::NumberSign::NotNegative)) return false;
    *out = value;
    return true;
}
