/*
 * Writes numbers and stored values as text. formatValue() chooses by the value's type and passes
 * what is to be written as a number to formatNumber(), which follows the picture or, without one,
 * falls back to the shortest plain form.
 */
#include "report/numberformat.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <cmath>

namespace report {

namespace {

bool isDigitPlaceholder(QChar c) { return c == u'0' || c == u'#'; }

QString plainNumber(double v) {
    if (v == 0) return QStringLiteral("0");   // also -0
    QString s = QString::number(v, 'g', 15);
    // Rewrites exponent form in full, still with 15 significant digits: 0.00001234 has a logarithm
    // floor of -5, so it gets 19 decimals, and the trailing zeros go below.
    if (s.contains(u'e')) s = QString::number(v, 'f', std::max(0, 14 - int(std::floor(std::log10(std::fabs(v))))));
    // Zeros are cut only after a decimal point, so 100 keeps its own.
    if (s.contains(u'.')) {
        while (s.endsWith(u'0')) s.chop(1);
        if (s.endsWith(u'.')) s.chop(1);
    }
    return s;
}

}  // namespace

QString formatNumber(double value, const QString& picture) {
    if (picture.isEmpty()) return plainNumber(value);
    // Split the picture into the literal before the number, the number's own picture and the literal after.
    int first = -1, last = -1;
    for (int i = 0; i < picture.size(); ++i) {
        const QChar c = picture[i];
        // A point or comma before the first digit place belongs to the literal prefix. "￥0.00元"
        // splits into "￥", "0.00" and "元".
        if (isDigitPlaceholder(c) || ((c == u'.' || c == u',') && first >= 0)) {
            if (first < 0) first = i;
            last = i;
        }
    }
    // Without a digit place the picture is printed alone and the value is ignored.
    if (first < 0) return picture;
    const QString prefix = picture.left(first), suffix = picture.mid(last + 1);
    const QString body = picture.mid(first, last - first + 1);
    const int point = body.indexOf(u'.');
    const QString intPic = point < 0 ? body : body.left(point);
    const QString decPic = point < 0 ? QString() : body.mid(point + 1);
    const bool grouped = intPic.contains(u',');
    const int minInt = int(intPic.count(u'0'));
    const int maxDec = int(decPic.count(u'0') + decPic.count(u'#'));
    const int minDec = int(decPic.count(u'0'));

    // The sign is left off here and put back once the rounded digits are known.
    QString digits = QString::number(std::fabs(value), 'f', maxDec);
    QString intPart = digits, decPart;
    if (const int p = digits.indexOf(u'.'); p >= 0) {
        intPart = digits.left(p);
        decPart = digits.mid(p + 1);
    }
    while (decPart.size() > minDec && decPart.endsWith(u'0')) decPart.chop(1);
    // With "#.##", 0.5 becomes ".5"; a plain 0 loses all its digits and is restored to "0" below.
    if (intPart == u"0" && minInt == 0) intPart.clear();
    while (intPart.size() < minInt) intPart.prepend(u'0');
    // Commas go in from the right so earlier positions stay valid: 1234567 becomes 1234,567, then
    // 1,234,567.
    if (grouped)
        for (int i = int(intPart.size()) - 3; i > 0; i -= 3) intPart.insert(i, u',');

    QString number = intPart;
    if (!decPart.isEmpty()) number += u'.' + decPart;
    if (number.isEmpty()) number = QStringLiteral("0");
    // A value that rounds to zero gets no minus: -0.001 by "0.00" prints "0.00".
    const bool zero = !std::any_of(number.begin(), number.end(), [](QChar c) { return c >= u'1' && c <= u'9'; });
    const QString sign = (value < 0 && !zero) ? QStringLiteral("-") : QString();
    return prefix + sign + number + suffix;
}

QString formatValue(const QVariant& value, const QString& picture) {
    if (value.isNull() || !value.isValid()) return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return formatNumber(value.toDouble(), picture);
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        // Without a picture, integers skip the conversion to double, which would lose digits of
        // large 64-bit values.
        return picture.isEmpty() ? value.toString() : formatNumber(value.toDouble(), picture);
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    default:
        break;
    }
    const QString text = value.toString();
    if (!picture.isEmpty()) {
        bool ok = false;
        // Numbers stored as text follow the picture too.
        const double d = text.trimmed().toDouble(&ok);
        if (ok) return formatNumber(d, picture);
    }
    return text;
}

}  // namespace report
