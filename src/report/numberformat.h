#pragma once
#include <QString>
#include <QVariant>

namespace report {

// Writes a number by a picture such as "0.00", "0.0000", "#,##0.00" or "￥0.00元": '0' is a digit always
// written, '#' one written only when needed, ',' in the integer part groups thousands, '.' starts the
// decimals; any other character is copied. Rounds to the decimals the picture has.
QString formatNumber(double value, const QString& picture);

// A value as a field prints it: plain text of the stored value (numbers without fixed decimals, in at
// most 15 significant digits), or, with a picture, the number written by it. Text that is not a number
// prints as it is; a null value prints empty.
QString formatValue(const QVariant& value, const QString& picture = {});

}  // namespace report
