#include "ui/numbercheck.h"

#include <QLineEdit>
#include <cmath>

#include "ui/seams.h"

namespace ui {

bool checkNumber(QWidget* field, const QString& caption, double value, NumberSign sign) {
    QString refusal;
    if (!std::isfinite(value) || std::abs(value) >= kLargestNumber)
        refusal = QStringLiteral("%1超出范围：数值的绝对值必须小于100000000000！").arg(caption);
    else if (sign == NumberSign::NotNegative && value < 0)
        refusal = QStringLiteral("%1不能为负数！").arg(caption);
    if (refusal.isEmpty()) return true;
    error(refusal);
    if (field) {
        field->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
    }
    return false;
}

}  // namespace ui
