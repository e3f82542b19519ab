#pragma once
#include <QString>

class QWidget;

namespace ui {

// Quantities, prices and amounts are doubles read back as their 15 significant digits; with three
// decimals that leaves eleven whole digits. A typed number whose size reaches this bound cannot be held
// exactly (9999999999999999999 would be stored as 1e+19, the stock beside it lost to rounding).
inline constexpr double kLargestNumber = 1e11;

enum class NumberSign { Any, NotNegative };

// Whether a number is finite and below kLargestNumber in size.
bool withinBound(double value);

// "<what>超出范围：数值的绝对值必须小于100000000000", the bound's refusal without its end, for the saves'
// and the imports' own sentences.
QString outOfRangeText(const QString& what);

// A discount rate is a share of the price: "<caption>必须在0到1之间（八五折为0.85）！", or empty when `rate` is one.
QString rateRefusal(const QString& caption, double rate);

// Why `value` may not be taken, naming `caption` ("数量超出范围：…"), or empty when it may.
QString numberRefusal(const QString& caption, double value, NumberSign sign = NumberSign::Any);

// Marks a number field whose sign has no use (its window refuses a negative there), so that the test over
// every window feeds it -1 as well as a number past the bound.
void markNotNegative(QWidget* field);
bool markedNotNegative(const QWidget* field);

// Whether a number read from `field` may be taken: within kLargestNumber and, for NotNegative, not below
// zero. On a refusal the operator is told, naming `caption`, and the focus goes back into the field with
// its text selected; the caller writes nothing.
bool checkNumber(QWidget* field, const QString& caption, double value, NumberSign sign = NumberSign::Any);

}  // namespace ui
