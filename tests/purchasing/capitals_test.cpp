/*
 * Checks the conversion of an amount into Chinese capital numerals, as money or as a plain number.
 * Two tables of cases feed one parameterised test, the first with ordinary amounts and the second
 * with zeros, rounding, signs and range limits. A separate test covers a kind the function does
 * not know, which shows a message and therefore needs the scripted user interface.
 */
#include <gtest/gtest.h>

#include <limits>

#include "harness/scriptedui.h"
#include "purchasing/capitals.h"

namespace {

// Kind 0 is money, with 整 at the end when there are no 角 or 分; kind 1 is a plain number with 点
// before its decimals. The amount is a double, so a case can hold binary noise, infinity or NaN.
struct CapitalsCase {
    int kind;
    double amount;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct; without it a failing case would be printed as raw bytes.
void PrintTo(const CapitalsCase& c, std::ostream* os) { *os << "kind " << c.kind << ", " << c.amount; }

class MoneyToCapitalsTest : public ::testing::TestWithParam<CapitalsCase> {};

// The kind also decides the rounding: 12.999 as money is first rounded to 13.00 and gives 拾叁元整,
// while as a plain number it keeps its three decimals and gives 拾贰点玖玖玖.
TEST_P(MoneyToCapitalsTest, WritesTheAmountInCapitals) {
    const CapitalsCase& c = GetParam();
    EXPECT_EQ(MoneyToCapitals(c.kind, c.amount), QString::fromUtf8(c.expected));
}

// The worked examples every printout relies on.
INSTANTIATE_TEST_SUITE_P(WorkedExamples, MoneyToCapitalsTest,
                         ::testing::Values(CapitalsCase{0, 0, "零元整"}, CapitalsCase{0, 0.5, "伍角"},
                                           CapitalsCase{0, 0.05, "伍分"}, CapitalsCase{0, 10, "拾元整"},
                                           CapitalsCase{0, 12, "拾贰元整"}, CapitalsCase{0, 10.05, "拾元零伍分"},
                                           CapitalsCase{0, 101, "壹佰零壹元整"},
                                           CapitalsCase{0, 115, "壹佰壹拾伍元整"},
                                           CapitalsCase{0, 1005, "壹仟零伍元整"},
                                           CapitalsCase{0, 1050, "壹仟零伍拾元整"},
                                           CapitalsCase{0, 1500, "壹仟伍佰元整"},
                                           CapitalsCase{0, 10012, "壹万零拾贰元整"},
                                           CapitalsCase{0, 11000, "壹万壹仟元整"},
                                           CapitalsCase{0, 20000, "贰万元整"},
                                           CapitalsCase{0, 123456.78, "拾贰万叁仟肆佰伍拾陆元柒角捌分"},
                                           CapitalsCase{0, 12.999, "拾叁元整"},
                                           CapitalsCase{0, -12.5, "负拾贰元伍角"},
                                           CapitalsCase{0, 105000000, "壹亿零伍佰万元整"},
                                           CapitalsCase{0, 110000000, "壹亿壹仟万元整"},
                                           CapitalsCase{0, 100000500, "壹亿零伍佰元整"},
                                           CapitalsCase{0, 100001000, "壹亿零壹仟元整"},
                                           CapitalsCase{0, 1234567890.12,
                                                        "拾贰亿叁仟肆佰伍拾陆万柒仟捌佰玖拾元壹角贰分"},
                                           CapitalsCase{1, 12.5, "拾贰点伍"}, CapitalsCase{1, 1000, "壹仟"}));

// Zeros inside a number, halves, sums with binary noise, negatives and the edges of the range.
INSTANTIATE_TEST_SUITE_P(
    Edges, MoneyToCapitalsTest,
    ::testing::Values(
        CapitalsCase{0, 100, "壹佰元整"}, CapitalsCase{0, 1000000, "壹佰万元整"},
        CapitalsCase{0, 10000001, "壹仟万零壹元整"}, CapitalsCase{0, 100000000, "壹亿元整"},
        CapitalsCase{0, 1001000000, "拾亿零壹佰万元整"}, CapitalsCase{0, 10.5, "拾元伍角"},
        CapitalsCase{0, 0.1 + 0.2, "叁角"},          // a sum of lines, not 0.30000000000000004
        CapitalsCase{0, 0.125, "壹角叁分"},           // an exact half goes away from zero
        CapitalsCase{0, 1.005, "壹元整"},             // stored as 1.00499…: rounds down, as "0.00" prints it
        CapitalsCase{0, 0.999, "壹元整"},
        CapitalsCase{0, -0.05, "负伍分"}, CapitalsCase{0, -1500, "负壹仟伍佰元整"},
        CapitalsCase{0, -0.001, "零元整"},            // rounds to nothing: no sign left
        CapitalsCase{0, 999999999999999, "玖佰玖拾玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元整"},
        CapitalsCase{0, 1e15, "金额超出范围"}, CapitalsCase{0, -1e15, "金额超出范围"},
        CapitalsCase{0, std::numeric_limits<double>::infinity(), "金额超出范围"},
        CapitalsCase{0, std::numeric_limits<double>::quiet_NaN(), "金额超出范围"},
        CapitalsCase{0, 1e-20, "零元整"}, CapitalsCase{1, 12.999, "拾贰点玖玖玖"}, CapitalsCase{1, 0, "零"},
        CapitalsCase{1, 0.05, "零点零伍"}, CapitalsCase{1, -10012, "负壹万零拾贰"}));

TEST(MoneyToCapitals, AnUnknownKindIsReportedAndGivesNothing) {
    ScriptedUi ui;
    // The expectation must stand before the call, because the message appears during the
    // conversion; verify() then confirms that it was really shown.
    ui.expectMessage(QStringLiteral("参数错误：选择转换类型参数值错误！"));
    EXPECT_EQ(MoneyToCapitals(2, 12), QString());
    ui.verify();
}

}  // namespace
