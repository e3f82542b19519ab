#pragma once
#include <QString>
#include <QWidget>
#include <map>
#include <vector>

namespace db {
class Connection;
}

// The number fields of a window, found by the marks the shared pieces leave on them, and the numbers
// past the rules that a table holds: what a test over every window feeds and looks for.
namespace numberwalk {

// The value every number field is fed: the first one ui::checkNumber refuses.
inline const QString kPastBound = QStringLiteral("100000000000");
inline const QString kMinusOne = QStringLiteral("-1");

// The editable number fields of `window` itself (not of windows opened from it): every ui::CurrencyEdit
// and every line edit with a NumericKeyFilter or SignedNumericKeyFilter, in the window's tab order.
std::vector<QWidget*> numberFields(QWidget* window);

// The field's window marked it as one whose sign has no use (ui::markNotNegative).
bool takesNoSign(QWidget* field);

// "window class.objectName", the same at every opening of the window.
QString fieldKey(QWidget* field);

void setFieldText(QWidget* field, const QString& text);
QString fieldText(QWidget* field);

// Per "table.column": how many of its values are past ui::kLargestNumber, and (with `minusOne`) how many
// are exactly -1.
using Counts = std::map<QString, long long>;
Counts numbersPastRules(db::Connection& c, bool minusOne);

// What `after` holds beyond `before`, as "table.column +n" lines.
QStringList grown(const Counts& before, const Counts& after);

}  // namespace numberwalk
