#pragma once
#include <QString>

// An amount in Chinese capital numerals, as printed documents write amounts in words.
// Kind 0 writes money (元, 角, 分, "元整" for whole amounts): 10.05 → "拾元零伍分", 1500 → "壹仟伍佰元整";
// kind 1 a plain number, digits after the point read one by one: 12.5 → "拾贰点伍".
// A negative amount starts with "负". Any other kind shows "参数错误：选择转换类型参数值错误！" and gives
// an empty text.
QString MoneyToCapitals(int kind, double amount);

// What MoneyToCapitals gives for an amount it cannot write: 10^15 or more (no plain decimal form),
// infinities and NaN.
inline const QString kCapitalsOutOfRange = QStringLiteral("金额超出范围");
