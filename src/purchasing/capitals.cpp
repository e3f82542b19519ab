/*
 * Spells a number in Chinese capital numerals, working on its decimal text instead of on the
 * double. The text is cut at the point, and the whole part is split from the right into groups of
 * four digits, with 仟, 佰 and 拾 inside a group and 万 or 亿 between groups. In the whole part a run
 * of zeros between other digits gives a single 零, and trailing zeros give none.
 */
#include "purchasing/capitals.h"

#include <charconv>
#include <cmath>
#include <string>

#include "data/money.h"
#include "ui/seams.h"

namespace {

// Indexed by digit value, so the characters must stay in the order 0 to 9.
const QString kDigits = QStringLiteral("零壹贰叁肆伍陆柒捌玖");

QString digit(QChar d) { return QString(kDigits[d.digitValue()]); }
QString digit(int d) { return QString(kDigits[d]); }

// Largest amount with a plain decimal form of at most 15 significant digits.
constexpr double kLimit = 1e15;

// Fixed two decimals from the exact binary value, an exact half going away from zero (as "0.00" prints).
QString fixedTwoDecimals(double v) {
    char buf[128];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 60);
    std::string s(buf, res.ptr);
    const auto point = s.find('.');
    std::string whole = s.substr(0, point);
    std::string frac = s.substr(point + 1);
    std::string kept = frac.substr(0, 2);
    const bool up = frac[2] >= '5';   // a 5 followed by anything rounds up; so does an exact half
    std::string digits = whole + kept;
    // The carry runs over the digits without their point: 9.996 gives 999, which turns to 000,
    // gains a leading 1 and reads 10.00. 0.125 is exact in binary and gives 0.13, while 1.005 is
    // stored slightly low and gives 1.00.
    if (up) {
        int i = int(digits.size()) - 1;
        for (; i >= 0; --i) {
            if (digits[i] == '9') {
                digits[i] = '0';
            } else {
                ++digits[i];
                break;
            }
        }
        if (i < 0) digits.insert(digits.begin(), '1');
    }
    const std::string intPart = digits.substr(0, digits.size() - 2);
    return QString::fromStdString(intPart + "." + digits.substr(digits.size() - 2));
}

QString integerWords(const QString& digits);

QString numberWords(int n) { return integerWords(QString::number(n)); }

// At most four digits, without leading zeros beyond the padding done here.
QString groupWords(const QString& digits) {
    const QString d = digits.rightJustified(4, u'0');
    const int d1 = d[0].digitValue(), d2 = d[1].digitValue(), d3 = d[2].digitValue(), d4 = d[3].digitValue();
    QString thousands = d1 ? QString(digit(d1) + u"仟") : QString();
    // 1005 takes its 零 from the hundreds (壹仟零伍), 1205 from the tens (壹仟贰佰零伍). A leading ten is
    // plain 拾, as in 12, but 110 is 壹佰壹拾.
    QString hundreds = d2 ? QString(digit(d2) + u"佰") : (d1 ? QStringLiteral("零") : QString());
    QString tens;
    if (d3) tens = (d1 == 0 && d2 == 0 && d3 == 1) ? QStringLiteral("拾") : QString(digit(d3) + u"拾");
    else if (d2) tens = QStringLiteral("零");
    QString units = d4 ? digit(d4) : QString();
    // Takes back a 零 that nothing follows, so 1000 is 壹仟 and 1500 is 壹仟伍佰.
    if (d2 == 0 && d3 == 0 && d4 == 0) hundreds.clear(), tens.clear(), units.clear();
    if (d3 == 0 && d4 == 0) tens.clear(), units.clear();
    if (d4 == 0) units.clear();
    return thousands + hundreds + tens + units;
}

QString integerWords(const QString& digits) {
    if (digits == u"0") return QStringLiteral("零");
    const qsizetype L = digits.size();
    if (L <= 4) return groupWords(digits);
    if (L <= 8) {
        // toInt drops the group's leading zeros, so a value below 1000 gets a 零 in front: 10005
        // gives 壹万零伍, and 10000 just 壹万.
        const int low = digits.right(4).toInt();
        QString w = integerWords(digits.left(L - 4)) + u"万";
        if (low != 0) w += (low < 1000 ? QStringLiteral("零") : QString()) + numberWords(low);
        return w;
    }
    const int mid = digits.mid(L - 8, 4).toInt();
    const int low = digits.right(4).toInt();
    QString middle;
    // With an empty 万 group, a full low group still needs one 零: 100001234 is 壹亿零壹仟贰佰叁拾肆. A low
    // group below 1000 brings its own.
    if (mid != 0) middle = QString(mid < 1000 ? QStringLiteral("零") : QString()) + numberWords(mid) + u"万";
    else if (low >= 1000) middle = QStringLiteral("零");
    QString last;
    if (low != 0) last = (low < 1000 ? QStringLiteral("零") : QString()) + numberWords(low);
    return integerWords(digits.left(L - 8)) + u"亿" + middle + last;
}

}  // namespace

QString MoneyToCapitals(int kind, double amount) {
    if (kind != 0 && kind != 1) {
        ui::messageBox(QStringLiteral("参数错误：选择转换类型参数值错误！"), ui::Icon::None);
        return {};
    }
    // NaN fails the comparison with the limit, so it needs the finite test.
    if (!std::isfinite(amount) || std::fabs(amount) >= kLimit) return kCapitalsOutOfRange;
    // Below what 15 significant digits can hold beside a unit, an amount reads as nothing.
    if (std::fabs(amount) < 1e-15) amount = 0;

    QString prefix = amount < 0 ? QStringLiteral("负") : QString();
    const double value = std::fabs(amount);

    QString text = FormatGeneral(value);
    qsizetype point = text.indexOf(u'.');
    if (kind == 0 && point >= 0 && text.size() - point - 1 > 2) {
        text = fixedTwoDecimals(value);
        point = text.indexOf(u'.');
    }
    const QString I = point < 0 ? text : text.left(point);
    QString F = point < 0 ? QString() : text.mid(point + 1);
    // 3.001 as money has become 3.00 here; clearing the zeros makes it 叁元整.
    if (!F.isEmpty() && F.count(u'0') == F.size()) F.clear();
    // An amount that rounds to nothing carries no sign ("零元整", not "负零元整").
    if (I == u"0" && F.isEmpty()) prefix.clear();

    const QString W = integerWords(I);
    if (kind == 1) {
        if (F.isEmpty()) return prefix + W;
        QString D;
        for (QChar c : F) D += digit(c);
        return prefix + W + u"点" + D;
    }
    if (F.isEmpty()) return prefix + W + u"元整";
    const QString f = F.leftJustified(2, u'0');
    const int f1 = f[0].digitValue(), f2 = f[1].digitValue();
    // 10.05 needs 零 between 元 and 分, while 0.05 has no 元 part and is just 伍分.
    QString jiao = f1 ? QString(digit(f1) + u"角") : (W != u"零" ? QStringLiteral("零") : QString());
    QString fen = f2 ? QString(digit(f2) + u"分") : QString();
    const QString D = jiao + fen;
    if (W == u"零") return prefix + D;
    return prefix + W + u"元" + D;
}
