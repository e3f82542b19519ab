#include "data/money.h"

#include <charconv>
#include <cstdint>
#include <cmath>
#include <stdexcept>
#include <string>

namespace money {

namespace {

using i128 = __int128;
constexpr int kMaxDigits = 38;   // what an __int128 always holds

i128 pow10(int n) {
    i128 r = 1;
    for (int i = 0; i < n; ++i) r *= 10;
    return r;
}

i128 mulChecked(i128 a, i128 b) {
    i128 r;
    if (__builtin_mul_overflow(a, b, &r)) throw std::overflow_error("decimal overflow");
    return r;
}

i128 addChecked(i128 a, i128 b) {
    i128 r;
    if (__builtin_add_overflow(a, b, &r)) throw std::overflow_error("decimal overflow");
    return r;
}

std::string digitsOf(i128 v) {   // v >= 0
    if (v == 0) return "0";
    std::string s;
    while (v > 0) {
        s.insert(s.begin(), char('0' + int(v % 10)));
        v /= 10;
    }
    return s;
}

// q and r from truncating division n / d; moves q one step away from zero when the remainder is more
// than half of d, or exactly half and `half` says so.
i128 roundQuotient(i128 n, i128 d, Decimal::Half half) {
    // Integer division cuts toward zero and r takes the sign of n: -5 / 2 leaves q = -2 and r =
    // -1, so a correction can only lead away from zero.
    i128 q = n / d;
    i128 r = n % d;
    if (r == 0) return q;
    // Taken from the operands because q may be 0 and carry no sign: -3 / 5 gives q = 0, r = -3,
    // and must end at -1.
    const int resultSign = ((n < 0) != (d < 0)) ? -1 : 1;
    const i128 ar = r < 0 ? -r : r;
    const i128 ad = d < 0 ? -d : d;
    // compare 2|r| with |d| without overflowing: |r| < |d|, so |d| - |r| > 0
    const i128 rest = ad - ar;
    bool up;
    // For 7 / 2 the remainder 1 equals rest 1, a tie: q = 3 is odd and becomes 4. For 5 / 2, q = 2
    // stays under Even and becomes 3 under AwayFromZero.
    if (ar > rest) up = true;
    else if (ar < rest) up = false;
    else up = (half == Decimal::Half::AwayFromZero) || (q % 2 != 0);
    return up ? q + resultSign : q;
}

}  // namespace

Decimal Decimal::fromDouble(double v) {
    if (!std::isfinite(v)) throw std::invalid_argument("not a finite number");
    if (v == 0) return Decimal();
    // d.dddddddddddddde±x: 15 significant digits, locale-independent, read in place (no heap).
    char buf[64];
    // Precision 14 puts one digit before the point and 14 after it, which drops binary noise: the
    // double 0.1 + 0.2 is read as 3.00000000000000e-01.
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
    const char* p = buf;
    const char* end = res.ptr;
    bool negative = false;
    if (*p == '-') {
        negative = true;
        ++p;
    }
    long long c = 0;   // 15 digits always fit
    int fraction = 0;
    bool afterPoint = false;
    for (; p < end && *p != 'e'; ++p) {
        if (*p == '.') {
            afterPoint = true;
            continue;
        }
        c = c * 10 + (*p - '0');
        if (afterPoint) ++fraction;
    }
    int exponent = 0;
    std::from_chars(p + 1 < end && p[1] == '+' ? p + 2 : p + 1, end, exponent);
    // 1234.5 prints as 1.23450000000000e+03, so c = 123450000000000, fraction = 14 and scale = 11;
    // normalized() reduces this to 12345 at scale 1.
    int scale = fraction - exponent;
    i128 wide = c;
    if (scale < 0) {
        // c has 15 digits and gains at most 22 zeros, 37 digits in all, so the multiplication
        // below needs no overflow check.
        if (-scale > kMaxDigits - 16) throw std::overflow_error("decimal overflow");
        wide *= pow10(-scale);
        scale = 0;
    }
    return Decimal(negative ? -wide : wide, scale).normalized();
}

std::optional<Decimal> Decimal::parse(QStringView text) {
    text = text.trimmed();
    if (text.isEmpty()) return std::nullopt;
    qsizetype i = 0;
    bool negative = false;
    if (text[0] == u'-' || text[0] == u'+') {
        negative = text[0] == u'-';
        ++i;
    }
    i128 c = 0;
    int scale = 0, digits = 0, significant = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch == u'.') {
            if (point) return std::nullopt;
            point = true;
            continue;
        }
        if (ch < u'0' || ch > u'9') return std::nullopt;
        ++digits;
        // Leading zeros are not counted, as they leave c at 0. The limit of 37 counted digits
        // keeps c * 10 plus a digit within 128 bits.
        if (c != 0 || ch != u'0') ++significant;
        if (significant > kMaxDigits - 1) return std::nullopt;
        c = c * 10 + (ch.unicode() - u'0');
        if (point) ++scale;
    }
    if (digits == 0) return std::nullopt;
    return Decimal(negative ? -c : c, scale).normalized();
}

// Strips trailing zeros of the fraction so that a value has one form, which operator== relies on;
// zero gets scale 0. Zeros before the point stay: 1200 at scale 1 becomes 120 at scale 0.
Decimal Decimal::normalized() const {
    Decimal d = *this;
    if (d.coeff_ == 0) return Decimal();
    if (d.coeff_ >= INT64_MIN && d.coeff_ <= INT64_MAX) {
        // The usual amounts: 64-bit division, far cheaper than the 128-bit one.
        long long c = static_cast<long long>(d.coeff_);
        while (d.scale_ > 0 && c % 10 == 0) {
            c /= 10;
            --d.scale_;
        }
        d.coeff_ = c;
        return d;
    }
    while (d.scale_ > 0 && d.coeff_ % 10 == 0) {
        d.coeff_ /= 10;
        --d.scale_;
    }
    return d;
}

// Raises the smaller scale to the larger without changing either value: 1.5 and 0.25 become 150
// and 25 at scale 2, ready to be added or divided as integers.
void Decimal::align(Decimal& a, Decimal& b) {
    if (a.scale_ < b.scale_) {
        a.coeff_ = mulChecked(a.coeff_, pow10(b.scale_ - a.scale_));
        a.scale_ = b.scale_;
    } else if (b.scale_ < a.scale_) {
        b.coeff_ = mulChecked(b.coeff_, pow10(a.scale_ - b.scale_));
        b.scale_ = a.scale_;
    }
}

Decimal Decimal::operator+(const Decimal& o) const {
    Decimal a = *this, b = o;
    align(a, b);
    return Decimal(addChecked(a.coeff_, b.coeff_), a.scale_).normalized();
}

Decimal Decimal::operator-(const Decimal& o) const { return *this + (-o); }

Decimal Decimal::operator*(const Decimal& o) const {
    const int scale = scale_ + o.scale_;
    if (scale > kMaxDigits) throw std::overflow_error("decimal overflow");
    return Decimal(mulChecked(coeff_, o.coeff_), scale).normalized();
}

bool Decimal::operator==(const Decimal& o) const {
    const Decimal a = normalized(), b = o.normalized();
    return a.coeff_ == b.coeff_ && a.scale_ == b.scale_;
}

Decimal Decimal::rounded(int decimals, Half half) const {
    if (decimals < 0) decimals = 0;
    if (scale_ <= decimals) return *this;
    const int drop = scale_ - decimals;
    // From 39 dropped places on, even the largest coefficient, about 1.7 × 10^38, is under half
    // the divisor, so both modes give zero; pow10 could not hold that divisor.
    if (drop > kMaxDigits) return Decimal();   // far below the last kept place
    return Decimal(roundQuotient(coeff_, pow10(drop), half), decimals).normalized();
}

Decimal Decimal::dividedToInteger(const Decimal& divisor) const {
    if (divisor.coeff_ == 0) throw std::domain_error("division by zero");
    Decimal a = *this, b = divisor;
    align(a, b);   // a / b = a.coeff / b.coeff
    return Decimal(roundQuotient(a.coeff_, b.coeff_, Half::Even), 0);
}

QString Decimal::toString() const {
    const Decimal d = normalized();
    const bool negative = d.coeff_ < 0;
    // Digits from the right: the fraction, its point, the integer part (at least "0"), the sign.
    char buf[512];   // scales reach 338 (a double of 1e-324 has 14 decimals more), digits 39
    char* p = buf + sizeof buf;
    i128 v = negative ? -d.coeff_ : d.coeff_;
    // Runs scale_ times even after v reaches 0, which supplies the zeros behind the point: 5 at
    // scale 2 comes out as 0.05.
    for (int i = 0; i < d.scale_; ++i) {
        *--p = char('0' + int(v % 10));
        v /= 10;
    }
    if (d.scale_ > 0) *--p = '.';
    do {
        *--p = char('0' + int(v % 10));
        v /= 10;
    } while (v > 0);
    if (negative) *--p = '-';
    return QString::fromLatin1(p, qsizetype(buf + sizeof buf - p));
}

double Decimal::toDouble() const {
    // Up to 2^53 and 10^22 both operands are exact doubles, so one division rounds correctly.
    static constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr i128 kExactInteger = i128(1) << 53;
    if (coeff_ > -kExactInteger && coeff_ < kExactInteger && scale_ >= 0 && scale_ <= 22)
        return double(static_cast<long long>(coeff_)) / kExactPowers[scale_];
    const bool negative = coeff_ < 0;
    // Other values go through text such as 12345e-30, so the parser rounds once, where dividing
    // two inexact doubles could round several times.
    std::string s = digitsOf(negative ? -coeff_ : coeff_);
    if (scale_ > 0) s += "e-" + std::to_string(scale_);
    double v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);   // nearest double, locale-independent
    return negative ? -v : v;
}

}  // namespace money

using money::Decimal;

double Round(double x) {
    const double f = std::floor(x);
    const double diff = x - f;
    if (diff < 0.5) return f;
    if (diff > 0.5) return f + 1;
    // For -2.5, f is -3 and fmod gives -1, not 0, so f counts as odd and the result is -2.
    return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

double LineAmount(double price, double quantity, double discount) {
    try {
        // Rounding the plain product to two places replaces the scaling by 100: 0.125 × 1 × 1 is
        // 125 at scale 3, a tie that goes to the even 0.12.
        const Decimal exact = Decimal::fromDouble(price) * Decimal::fromDouble(quantity) *
                              Decimal::fromDouble(discount);
        return exact.rounded(2).toDouble();
    } catch (const std::exception&) {
        // Beyond 38 digits, or no finite number, the values are no amounts of this firm; keep the plain
        // formula rather than throw out of the window that asked.
        const long double v = static_cast<long double>(price) * 100 * quantity * discount;
        return Round(static_cast<double>(v)) / 100;
    }
}

double MoneyAdd(double a, double b) {
    try {
        return (Decimal::fromDouble(a) + Decimal::fromDouble(b)).toDouble();
    } catch (const std::exception&) {   // past 38 digits or not finite: plain arithmetic
        return a + b;
    }
}

double MoneySub(double a, double b) { return MoneyAdd(a, -b); }

double MovingAverageCost(double stock, double cost, double amount, double quantity) {
    try {
        const Decimal s = Decimal::fromDouble(stock);
        const Decimal divisor = s + Decimal::fromDouble(quantity);
        if (divisor.isZero()) return cost;
        const Decimal value = s * Decimal::fromDouble(cost) + Decimal::fromDouble(amount);
        // Scaling by 1000 first makes the integer division round at the third decimal: stock 2 at
        // cost 1 plus 1 more for 2 gives 4000 / 3, so 1333, so 1.333.
        const Decimal thousandths = (value * Decimal::fromInt(1000)).dividedToInteger(divisor);
        static const Decimal kThousandth = *Decimal::parse(u"0.001");
        return (thousandths * kThousandth).toDouble();
    } catch (const std::exception&) {   // past 38 digits or not finite: plain arithmetic
        const double divisor = stock + quantity;
        if (divisor == 0) return cost;
        return Round(1000 * (stock * cost + amount) / divisor) / 1000;
    }
}

QString FormatFixed(double value, int decimals) {
    if (!std::isfinite(value)) return QString::number(value);
    if (decimals < 0) decimals = 0;
    const Decimal r = Decimal::fromDouble(value).rounded(decimals, Decimal::Half::AwayFromZero);
    QString s = r.toString();
    if (decimals == 0) return s;
    qsizetype point = s.indexOf(u'.');
    if (point < 0) {
        s += u'.';
        point = s.size() - 1;
    }
    const qsizetype have = s.size() - point - 1;
    // toString drops trailing zeros, so they are put back: 0.5 at two places has one digit and
    // gets one zero.
    if (have < decimals) s += QString(decimals - have, u'0');
    return s;
}

QString FormatGeneral(double value) {
    if (!std::isfinite(value)) return QString::number(value);
    return Decimal::fromDouble(value).toString();
}
