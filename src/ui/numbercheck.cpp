/*
 * Vets numbers and words the refusals: checkNumber asks numberRefusal, which tests the bound
 * before the sign, then shows any refusal and returns the focus.
 */
#include "ui/numbercheck.h"

#include <QLineEdit>
#include <QVariant>
#include <cmath>

#include "ui/seams.h"
#include "ui/typingfocus.h"

namespace ui {

// The bound itself is out: 1e11 fails, as do NaN and the infinities.
bool withinBound(double value) { return std::isfinite(value) && std::abs(value) < kLargestNumber; }

QString outOfRangeText(const QString& what) {
    return what + QStringLiteral("超出范围：数值的绝对值必须小于") + QString::number(kLargestNumber, 'f', 0);
}

QString rateRefusal(const QString& caption, double rate) {
    // Both ends pass; NaN fails both comparisons and is refused.
    if (rate >= 0 && rate <= 1) return {};
    return caption + QStringLiteral("必须在0到1之间（八五折为0.85）！");
}

QString numberRefusal(const QString& caption, double value, NumberSign sign) {
    if (!withinBound(value)) return outOfRangeText(caption) + QStringLiteral("！");
    if (sign == NumberSign::NotNegative && value < 0) return QStringLiteral("%1不能为负数！").arg(caption);
    return {};
}

namespace {
const char* const kNotNegative = "numberNotNegative";
}

void markNotNegative(QWidget* field) { field->setProperty(kNotNegative, true); }

// An unmarked field yields an invalid QVariant, which toBool() turns into false.
bool markedNotNegative(const QWidget* field) { return field->property(kNotNegative).toBool(); }

bool checkNumber(QWidget* field, const QString& caption, double value, NumberSign sign) {
    const QString refusal = numberRefusal(caption, value, sign);
    if (refusal.isEmpty()) return true;
    error(refusal);
    // With a null field the refusal is still shown, only no focus moves.
    if (field) openOn(field);
    return false;
}

}  // namespace ui
