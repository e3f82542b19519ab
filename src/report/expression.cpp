/*
 * Matches the whole layout text, ignoring case, against a sum and a count pattern, and throws when
 * neither fits.
 */
#include "report/expression.h"

#include <QRegularExpression>

#include "report/error.h"

namespace report {

Expression Expression::parse(const QString& text) {
    static const QRegularExpression sum(QStringLiteral(R"(^\s*sum\s*\(\s*\[([^\]]+)\]\s*\)\s*$)"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression count(QStringLiteral(R"(^\s*count\s*(\(\s*\))?\s*$)"),
                                          QRegularExpression::CaseInsensitiveOption);
    // Blanks inside the brackets are dropped: "SUM([ 数量 ])" gives the field 数量.
    if (const auto m = sum.match(text); m.hasMatch()) return {Kind::Sum, m.captured(1).trimmed()};
    // "count" and "count()" pass, "count(x)" throws.
    if (count.match(text).hasMatch()) return {Kind::Count, {}};
    throw Error(QStringLiteral("报表表达式无法识别：") + text);
}

}  // namespace report
