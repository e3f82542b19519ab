/*
 * Pins down how numbers and variant values become report text. formatNumber() applies a picture
 * such as "#,##0.00" to a double, while formatValue() takes a QVariant of any of the types tried
 * here, with or without a picture. The cases are plain input and output pairs that share no state.
 */
#include <gtest/gtest.h>

#include <QDate>

#include "report/numberformat.h"

using report::formatNumber;
using report::formatValue;

TEST(ReportNumberFormat, Pictures) {
    struct Case {
        double value;
        const char* picture;
        const char* expected;
    };
    // Rounding comes before grouping: 999.999 becomes 1000.00 and only then gains its comma. A "#"
    // prints no padding zero, so 0.5 gives ".5" and 2 by "0.##" loses its decimal point as well.
    const Case cases[] = {
        {12.5, "0.00", "12.50"},
        {0, "0.00", "0.00"},
        {-0.001, "0.00", "0.00"},   // no "-0.00"
        {-12.345, "0.00", "-12.35"},
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {999.999, "#,##0.00", "1,000.00"},
        {3.14159, "0.0000", "3.1416"},
        {7, "0", "7"},
        {0.5, "#.##", ".5"},
        {12.5, "￥0.00", "￥12.50"},
        {80, "0.00元", "80.00元"},
        {2.5, "0.##", "2.5"},
        {2, "0.##", "2"},
    };
    // Pictures and results go through fromUtf8 because some hold ￥ or 元.
    for (const Case& c : cases)
        EXPECT_EQ(formatNumber(c.value, QString::fromUtf8(c.picture)), QString::fromUtf8(c.expected))
            << c.value << " by " << c.picture;
}

TEST(ReportNumberFormat, PlainValues) {
    EXPECT_EQ(formatValue(QVariant(12.5)), QStringLiteral("12.5"));
    EXPECT_EQ(formatValue(QVariant(3.0)), QStringLiteral("3"));
    EXPECT_EQ(formatValue(QVariant(0.1 + 0.2)), QStringLiteral("0.3")) << "15 significant digits, no binary noise";
    // Negative zero must lose its sign, as it also does under a picture above.
    EXPECT_EQ(formatValue(QVariant(-0.0)), QStringLiteral("0"));
    EXPECT_EQ(formatValue(QVariant(1e15)), QStringLiteral("1000000000000000"));
    EXPECT_EQ(formatValue(QVariant(qlonglong(42))), QStringLiteral("42"));
    // An invalid QVariant, the form a missing value takes, prints as empty text.
    EXPECT_EQ(formatValue(QVariant()), QString());
    EXPECT_EQ(formatValue(QVariant(QStringLiteral("红色"))), QStringLiteral("红色"));
    EXPECT_EQ(formatValue(QVariant(QDate(2024, 2, 3))), QStringLiteral("2024-02-03"));
    // A picture applies to numbers stored as text, and leaves other text alone.
    EXPECT_EQ(formatValue(QVariant(QStringLiteral("12.5")), QStringLiteral("0.00")), QStringLiteral("12.50"));
    EXPECT_EQ(formatValue(QVariant(QStringLiteral("abc")), QStringLiteral("0.00")), QStringLiteral("abc"));
    EXPECT_EQ(formatValue(QVariant(qlonglong(5)), QStringLiteral("0.00")), QStringLiteral("5.00"));
}
