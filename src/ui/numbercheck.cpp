#include "ui/numbercheck.h"

#include <QLineEdit>
#include <QVariant>
#include <cmath>

#include "ui/seams.h"

namespace ui {

bool withinBound(double value) { return std::isfinite(value) && std::abs(value) < kLargestNumber; }

QString numberRefusal(const QString& caption, double value, NumberSign sign) {
    if (!withinBound(value)) return QStringLiteral("%1超出范围：数值的绝对值必须小于100000000000！").arg(caption);
    if (sign == NumberSign::NotNegative && value < 0) return QStringLiteral("%1不能为负数！").arg(caption);
    return {};
}

namespace {
const char* const kNotNegative = "numberNotNegative";
}

void markNotNegative(QWidget* field) { field->setProperty(kNotNegative, true); }

bool markedNotNegative(const QWidget* field) { return field->property(kNotNegative).toBool(); }

bool checkNumber(QWidget* field, const QString& caption, double value, NumberSign sign) {
    const QString refusal = numberRefusal(caption, value, sign);
    if (refusal.isEmpty()) return true;
    error(refusal);
    if (field) {
        field->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
    }
    return false;
}

}  // namespace ui
