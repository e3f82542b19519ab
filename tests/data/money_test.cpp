/*
 * Pins down how amounts are rounded, added, averaged and printed, mostly as tables of inputs and
 * exact expected doubles. Amounts and costs round halves to the even neighbour, while FormatFixed
 * rounds them away from zero, so a calculated value and a printed one can differ in the last
 * place. The results have to match decimal arithmetic on the typed digits, not on their binary
 * approximations. Decimal does that exact work and is tested directly at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "data/money.h"

using money::Decimal;

namespace {

struct RoundCase {
    double x;
    double expected;
};

// A fraction of one half is exact in binary, so these inputs are true halves and == is a fair
// comparison.
TEST(Round, HalvesGoToTheEvenNeighbour) {
    const RoundCase cases[] = {
        {2.5, 2},   {3.5, 4},   {-2.5, -2}, {-3.5, -4}, {0.5, 0},   {1.5, 2},
        {12.5, 12}, {37.5, 38}, {2.4, 2},   {2.6, 3},   {-2.6, -3}, {7, 7},
    };
    for (const auto& c : cases) EXPECT_EQ(Round(c.x), c.expected) << c.x;
}

// The discount is the share still to be paid: 10 x 3 at 0.85 comes to 25.5.
struct LineCase {
    double price, quantity, discount, expected;
};

// Values as an operator types them; the expected amounts are exact decimal arithmetic, half to even
// at the cent. Several of them come out wrong when the product is formed in doubles first.
TEST(LineAmount, EqualsExactDecimalArithmeticOnTheTypedValues) {
    const LineCase cases[] = {
        {0.125, 1, 1, 0.12},     // 12.5 cents, half to even
        {0.375, 1, 1, 0.38},     // 37.5 cents
        {1.125, 2, 1, 2.25},     // exact
        {10, 3, 0.85, 25.5},     // 25.499999... in doubles
        {2.5, 3, 1, 7.5},
        {2.5, 0, 1, 0},
        {1.005, 1, 1, 1.0},      // 100.5 cents: half to even
        {1.015, 1, 1, 1.02},     // 101.5 cents: half to even up; doubles give 101.49999...
        {0.285, 1, 1, 0.28},     // 28.5 cents; doubles give 28.499999...
        {19.99, 3, 0.95, 56.97}, // 56.9715
        {4.35, 100, 1, 435},     // 434.99999... in doubles
        {3.3333, 3, 1, 10.0},
        {0.125, -1, 1, -0.12},   // negative quantities round the same way
        {1.1, 1.1, 1, 1.21},
    };
    // Compared with == and no tolerance: each result must be the very double that the written
    // amount stands for.
    for (const auto& c : cases)
        EXPECT_EQ(LineAmount(c.price, c.quantity, c.discount), c.expected)
            << c.price << " x " << c.quantity << " x " << c.discount;
}

TEST(LineAmount, DefaultDiscountIsOne) { EXPECT_EQ(LineAmount(0.375, 1), 0.38); }

TEST(LineAmount, HugeValuesStillGiveAnAmount) {
    // The product is about 1.2e23, far more than a 64-bit count of cents can hold, so it must not
    // overflow on the way.
    const double a = LineAmount(123456789012.345, 987654321098.765, 0.987654321);
    EXPECT_TRUE(std::isfinite(a));
    EXPECT_GT(a, 1e23);
}

// A sum run past the largest double is infinite; the next step on it must go on as plain arithmetic,
// not throw out of the window that asked.
TEST(MoneyArithmetic, ValuesThatAreNoFiniteNumberPassThroughWithoutThrowing) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Both operands are finite, but their sum passes the largest double, about 1.8e308, and
    // becomes infinite as in plain arithmetic.
    EXPECT_EQ(MoneyAdd(1.7e308, 1.7e308), inf);
    EXPECT_EQ(MoneyAdd(inf, 2.5), inf);
    EXPECT_EQ(MoneySub(1, inf), -inf);
    EXPECT_TRUE(std::isnan(MoneyAdd(nan, 1)));
    EXPECT_EQ(LineAmount(inf, 2), inf);
    EXPECT_TRUE(std::isnan(LineAmount(nan, 1)));
    // (10 x 2 + 20) / (10 + infinity) is 0 by the rules for doubles; an infinite quantity is not
    // an error.
    EXPECT_EQ(MovingAverageCost(10, 2, 20, inf), 0);
    EXPECT_TRUE(std::isnan(MovingAverageCost(10, 2, nan, 10)));
}

TEST(MoneyAdd, SumsAreExact) {
    // Plain doubles give 0.30000000000000004 here, and 199.89999999999998 for the subtraction
    // below.
    EXPECT_EQ(MoneyAdd(0.1, 0.2), 0.3);
    EXPECT_EQ(MoneySub(1000, 800.1), 199.9);
    EXPECT_EQ(MoneyAdd(-0.12, 0.12), 0);
}

// The quick conversions give what reading the exact decimal text gives, over the whole range of sizes
// (a quick path for the usual amounts, the text path beyond 2^53 or 22 places).
TEST(MoneyAdd, EveryMagnitudeComesBackAsTheNearestDouble) {
    // A fixed seed and unsigned arithmetic, which wraps by definition, give the same 4000 pairs on
    // every run, so a failure can be repeated.
    unsigned seed = 12345;
    auto next = [&] { return seed = seed * 1103515245u + 12345u; };
    for (int i = 0; i < 4000; ++i) {
        const int exponent = int(next() % 48) - 24;   // 1e-24 .. 1e23
        const double a = (double(next() % 1000000) - 500000.0) * std::pow(10.0, exponent);
        // Dividing by 7 fills b with digits, and its scale is up to three places lower than a's,
        // so the two rarely line up and the sum needs real alignment.
        const double b = (double(next() % 100000) / 7.0) * std::pow(10.0, exponent - int(next() % 4));
        SCOPED_TRACE(testing::Message() << a << " + " << b);
        const Decimal exact = Decimal::fromDouble(a) + Decimal::fromDouble(b);
        EXPECT_EQ(MoneyAdd(a, b), QString(exact.toString()).toDouble());
        // A double enters Decimal as its 15 significant digits, so that is the value which has to
        // come back.
        EXPECT_EQ(Decimal::fromDouble(a).toDouble(), QString::number(a, 'g', 15).toDouble());
    }
    EXPECT_EQ(MoneyAdd(9007199254740.99, 0.01), 9007199254741.0);
    // These operands have 22 decimal places, right at the limit of the quick path.
    EXPECT_EQ(MoneyAdd(-1e-22, -2e-22), -3e-22);
}

struct CostCase {
    const char* what;
    double stock, cost, amount, quantity, expected;
};

// The new cost is (stock x cost + amount) / (stock + quantity), to three places with halves to
// even: (10 x 5 + 60) / 20 = 5.5. When the new stock is 0 there is nothing to divide by, and the
// old cost stays, as for -4 + 4. Past zero the signs cancel: (20 - 30) / (5 - 10) = 2.
TEST(MovingAverageCost, FollowsTheAverageRule) {
    const CostCase cases[] = {
        {"receipt onto stock", 10, 5.0, 60.00, 10, 5.5},
        {"receipt onto negative stock that empties it", -4, 3, 20, 4, 3},
        {"receipt onto no stock", 0, 7.25, 10.00, 3, 3.333},
        {"thousandths round half to even", 0, 0, 1, 8, 0.125},
        {"exact half goes to even (0.0625 -> 0.062)", 0, 0, 0.5, 8, 0.062},
        {"return lowers by the line", 20, 5.5, -60, -10, 5},
        {"return that empties the stock keeps the cost", 10, 5, -50, -10, 5},
        {"return past the stock divides by a negative", 5, 4, -30, -10, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MovingAverageCost(c.stock, c.cost, c.amount, c.quantity), c.expected) << c.what;
}

// 0.125 prints as 0.13, though LineAmount gives 0.12 for it. Rounding goes by the typed digits:
// 1.005 gives 1.01 even though its double lies slightly below. A negative value that rounds to
// zero loses its sign.
TEST(FormatFixed, RoundsTheTypedValueHalfAwayFromZero) {
    struct Case {
        double v;
        int decimals;
        const char* expected;
    };
    const Case cases[] = {
        {0.125, 2, "0.13"},      {0.375, 2, "0.38"},   {1.005, 2, "1.01"},  {-0.125, 2, "-0.13"},
        {200, 4, "200.0000"},    {-50, 4, "-50.0000"}, {0, 2, "0.00"},      {-0.001, 2, "0.00"},
        {0.1 + 0.2, 2, "0.30"},  {1234567.891, 2, "1234567.89"},            {12.5, 0, "13"},
        {199.99999, 4, "200.0000"},                    {0.00005, 4, "0.0001"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatFixed(c.v, c.decimals), QString(c.expected)) << c.v;
}

// Fifteen significant digits with trailing zeros dropped: enough to turn 0.1 + 0.2 back into 0.3,
// and 2/3 into fifteen digits ending in 7. Negative zero prints without a sign.
TEST(FormatGeneral, ShortestFormWithoutExponent) {
    struct Case {
        double v;
        const char* expected;
    };
    const Case cases[] = {
        {3, "3"},           {0.1 + 0.2, "0.3"},       {1234.5, "1234.5"}, {-0.125, "-0.125"},
        {0, "0"},           {-0.0, "0"},              {1e-5, "0.00001"},  {1e15, "1000000000000000"},
        {2.0 / 3, "0.666666666666667"},               {100, "100"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatGeneral(c.v), QString(c.expected)) << c.v;
    // the smallest double, all its places written out
    EXPECT_EQ(FormatGeneral(-4.9e-324), "-0." + QString(323, u'0') + "494065645841247");
}

// Outer spaces, leading zeros and trailing zeros do not survive parsing. An exponent or a comma
// makes the whole text invalid, and parse then returns an empty optional.
TEST(Decimal, ParsesTypedTextExactly) {
    EXPECT_EQ(Decimal::parse(u" 0.125 ")->toString(), "0.125");
    EXPECT_EQ(Decimal::parse(u"-12.50")->toString(), "-12.5");
    EXPECT_EQ(Decimal::parse(u".5")->toString(), "0.5");
    EXPECT_EQ(Decimal::parse(u"007")->toString(), "7");
    for (const char16_t* bad : {u"", u"  ", u"1.2.3", u"abc", u"1e5", u"-", u".", u"12,5"})
        EXPECT_FALSE(Decimal::parse(bad).has_value()) << QString::fromUtf16(bad).toStdString();
}

TEST(Decimal, ArithmeticAndRounding) {
    const Decimal a = *Decimal::parse(u"1.125"), b = Decimal::fromInt(2);
    EXPECT_EQ((a * b).toString(), "2.25");
    EXPECT_EQ((a - b).toString(), "-0.875");
    // The digit before the half decides: 2.345 goes down to the even 4, and 2.355 goes up to the
    // even 6.
    EXPECT_EQ(Decimal::parse(u"2.345")->rounded(2).toString(), "2.34");
    EXPECT_EQ(Decimal::parse(u"2.355")->rounded(2).toString(), "2.36");
    EXPECT_EQ(Decimal::parse(u"-2.345")->rounded(2, Decimal::Half::AwayFromZero).toString(), "-2.35");
    // The quotient is rounded to the nearest integer, not cut off: 3.5 gives 4, -2.5 gives the
    // even -2, and -1.67 gives -2.
    EXPECT_EQ(Decimal::fromInt(7).dividedToInteger(Decimal::fromInt(2)).toString(), "4");
    EXPECT_EQ(Decimal::fromInt(-5).dividedToInteger(Decimal::fromInt(2)).toString(), "-2");
    EXPECT_EQ(Decimal::fromInt(5).dividedToInteger(Decimal::fromInt(-3)).toString(), "-2");
    EXPECT_THROW(Decimal::fromInt(1).dividedToInteger(Decimal()), std::domain_error);
    // Decimal has no form for a value that is not a number, so the money functions, which must not
    // throw on one, have to handle it apart from this conversion.
    EXPECT_THROW(Decimal::fromDouble(NAN), std::invalid_argument);
    EXPECT_EQ(Decimal::fromDouble(0.1).toDouble(), 0.1);
    EXPECT_EQ(Decimal::fromDouble(-123456.789).toDouble(), -123456.789);
}

}  // namespace
