#pragma once
#include <QString>
#include <QStringView>
#include <optional>

// Money and quantity arithmetic. Amounts are stored as doubles, but every amount the program computes
// must equal exact decimal arithmetic on the values the operator typed: a double is read back as the
// decimal it was typed as (15 significant digits), the arithmetic is done on integers, and the result
// rounds once, halves to even, before it becomes a double again.
namespace money {

// An exact decimal: coefficient × 10^-scale.
class Decimal {
public:
    Decimal() = default;
    static Decimal fromInt(long long v) { return Decimal(v, 0); }
    // The decimal a double was typed as: its 15-significant-digit expansion. Throws
    // std::invalid_argument for infinities and NaN.
    static Decimal fromDouble(double v);
    // Digits with an optional sign and one decimal point ("12", "-0.125", ".5"), blanks around allowed.
    static std::optional<Decimal> parse(QStringView text);

    double toDouble() const;
    QString toString() const;      // plain digits, no exponent, no trailing zeros

    bool isZero() const { return coeff_ == 0; }
    int sign() const { return coeff_ < 0 ? -1 : coeff_ > 0 ? 1 : 0; }
    int scale() const { return scale_; }

    // Exact; throw std::overflow_error past 38 digits.
    Decimal operator+(const Decimal& o) const;
    Decimal operator-(const Decimal& o) const;
    Decimal operator*(const Decimal& o) const;
    Decimal operator-() const { return Decimal(-coeff_, scale_); }
    bool operator==(const Decimal& o) const;

    enum class Half { Even, AwayFromZero };
    // Rounded to `decimals` (>= 0) places.
    Decimal rounded(int decimals, Half half = Half::Even) const;
    // this ÷ divisor rounded to an integer, halves to even. Throws std::domain_error on a zero divisor.
    Decimal dividedToInteger(const Decimal& divisor) const;

private:
    Decimal(__int128 c, int s) : coeff_(c), scale_(s) {}
    Decimal normalized() const;
    static void align(Decimal& a, Decimal& b);

    __int128 coeff_ = 0;
    int scale_ = 0;
};

}  // namespace money

// Nearest integer, an exact half going to the even neighbour (2.5 → 2, 3.5 → 4, −2.5 → −2).
double Round(double x);

// A line's amount: Round(price × 100 × quantity × discount) / 100, computed exactly on the typed
// decimals (0.125 × 1 → 0.12, 0.375 × 1 → 0.38, 10 × 3 × 0.85 → 25.5). Outside sales the discount is 1.
double LineAmount(double price, double quantity, double discount = 1.0);

// Exact sum and difference of two amounts (a document's due total is a sum of line amounts).
double MoneyAdd(double a, double b);
double MoneySub(double a, double b);

// Moving-average cost after a purchase line of `quantity` for `amount` onto stock S at cost C:
// Round(1000 × (S × C + amount) / (S + quantity)) / 1000, or C unchanged when S + quantity is 0.
// A purchase return passes the returned line's quantity and amount negated. A result below 0 keeps C.
double MovingAverageCost(double stock, double cost, double amount, double quantity);

// Fixed-point text with exactly `decimals` places, an exact half of the typed value going away from
// zero, as "0.00" and "0.0000" print: FormatFixed(0.125, 2) = "0.13", FormatFixed(200, 4) = "200.0000".
QString FormatFixed(double value, int decimals);

// The shortest general decimal form: at most 15 significant digits, no exponent, no trailing zeros
// (3 → "3", 0.1 + 0.2 → "0.3", 1234.5 → "1234.5").
QString FormatGeneral(double value);
