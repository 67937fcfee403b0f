// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "call_cost.h"
#include "exceptions.h"
#include "with_separator.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace callcost {
namespace {

// What a click gives: an amount (the text between prefix and suffix), or a
// failure of one kind with its message.
struct Amount {
    std::string text;
};
struct FloatError {};   // the duration text is named in the message
struct IntegerError {}; // the day text is named in the message
struct Overflow {};
using Outcome = std::variant<Amount, FloatError, IntegerError, Overflow>;

struct ClickCase {
    std::string duration;
    std::string day;
    Outcome expected;
};

// Written with "." as separator; the "," run swaps "." and "," in the
// duration and the amount.
std::vector<ClickCase> ClickCases()
{
    return {
        {"10", "1", Amount{"1.5"}},
        {"10", "6", Amount{"1.2"}},
        {"10", "7", Amount{"1.2"}},
        {"3", "7", Amount{"0.36"}},
        {"7", "6", Amount{"0.84"}},
        {"12.5", "3", Amount{"1.875"}},
        {"33", "6", Amount{"3.96"}},
        {"-10", "1", Amount{"-1.5"}},
        {"0", "6", Amount{"0"}},
        {"-0", "1", Amount{"0"}},
        {"1E-400", "1", Amount{"0"}},
        {"1E-3", "1", Amount{"0.00015"}},
        {"1E-4", "1", Amount{"1.5E-5"}},
        {"1E15", "1", Amount{"150000000000000"}},
        {"1E16", "1", Amount{"1.5E15"}},
        {"1E20", "1", Amount{"1.5E19"}},
        {".", "1", Amount{"0"}},
        {"1e", "1", Amount{"0.15"}},
        {"1e ", "1", Amount{"0.15"}},
        {"1e 5", "1", FloatError{}},
        {"  10  ", "   6", Amount{"1.2"}},
        {"10", "6 ", IntegerError{}},
        {"10", "$6", Amount{"1.2"}},
        {"10", "x6", Amount{"1.2"}},
        {"10", "+$6", Amount{"1.2"}},
        {"10", "0x7", Amount{"1.2"}},
        {"10", "0", Amount{"1.5"}},
        {"10", "8", Amount{"1.5"}},
        {"10", "-6", Amount{"1.5"}},
        {"10", "$FFFFFFFF", Amount{"1.5"}},
        {"10", "2147483648", IntegerError{}},
        {"10", "-2147483648", Amount{"1.5"}},
        {"", "1", FloatError{}},
        {"10", "", IntegerError{}},
        {"10", "$", IntegerError{}},
        {"10", "0x", IntegerError{}},
        {"10", "-", IntegerError{}},
        {"1E4932", "1", Overflow{}},
        {"1E400", "abc", Overflow{}},
        {"1E5000", "1", FloatError{}},
        {"1E4999", "1", FloatError{}},
        {"1." + std::string(5000, '0'), "1", FloatError{}},
        {"abc", "x", FloatError{}},
        {"1.7976931348623158E308", "1", Amount{"2.69653970229347E307"}},
        {"1.797693134862315808E308", "1", Overflow{}},
        {"-1.797693134862315808E308", "1", Overflow{}},
        {"68.836950767749", "1", Amount{"10.3255426151624"}},
        {"\t10", "1", FloatError{}},
        {"1 000", "1", FloatError{}},
        {"10", "6.0", IntegerError{}},
        {"10\u00E9", "1", FloatError{}},
        {"\u0661\u0660", "1", FloatError{}},
        {"10", "\uFF16", IntegerError{}},
    };
}

class ClickTest : public ::testing::TestWithParam<DecimalSeparator> {
protected:
    // The case as it reads under this run's separator.
    ClickCase Localised(ClickCase c) const
    {
        c.duration = WithSeparator(c.duration, GetParam());
        if (auto* amount = std::get_if<Amount>(&c.expected)) {
            amount->text = WithSeparator(amount->text, GetParam());
        }
        return c;
    }
};

TEST_P(ClickTest, GivesTheResultLineOrTheExactMessage)
{
    const DecimalSeparator separator = GetParam();
    for (const ClickCase& original : ClickCases()) {
        const ClickCase c = Localised(original);
        SCOPED_TRACE("duration '" + c.duration.substr(0, 40) + "', day '" + c.day + "'");
        std::visit(
            [&](const auto& expected) {
                using Kind = std::decay_t<decltype(expected)>;
                if constexpr (std::is_same_v<Kind, Amount>) {
                    EXPECT_EQ(CostResultLine(c.duration, c.day, separator),
                              "К оплате " + expected.text + "руб.");
                } else {
                    try {
                        CostResultLine(c.duration, c.day, separator);
                        ADD_FAILURE() << "no failure";
                    } catch (const EConvertError& e) {
                        if constexpr (std::is_same_v<Kind, FloatError>) {
                            EXPECT_EQ(e.Message(), "'" + c.duration + "' is not a valid floating point value");
                        } else if constexpr (std::is_same_v<Kind, IntegerError>) {
                            EXPECT_EQ(e.Message(), "'" + c.day + "' is not a valid integer value");
                        } else {
                            ADD_FAILURE() << "conversion error instead of overflow: " << e.what();
                        }
                    } catch (const EOverflow& e) {
                        EXPECT_TRUE((std::is_same_v<Kind, Overflow>)) << e.what();
                        EXPECT_STREQ(e.what(), "Floating point overflow");
                    }
                }
            },
            c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Separators, ClickTest, ::testing::ValuesIn(kTableSeparators));

TEST(ClickTest, TextWithTheOtherSeparatorIsInvalid)
{
    EXPECT_THROW(CostResultLine("1.5", "1", U','), EConvertError);
    EXPECT_THROW(CostResultLine("1,5", "1", U'.'), EConvertError);
    EXPECT_EQ(CostResultLine("1,5", "1", U','), "К оплате 0,225руб.");
}

TEST(ClickTest, AppendingLeavesTheTextAsItWasOnAFailure)
{
    std::string lines = "К оплате 1.5руб.\n";
    EXPECT_THROW(AppendCostResultLine(lines, "10", "x", U'.'), EConvertError);
    EXPECT_THROW(AppendCostResultLine(lines, "1E400", "1", U'.'), EOverflow);
    EXPECT_EQ(lines, "К оплате 1.5руб.\n");
    AppendCostResultLine(lines, "10", "6", U'.');
    EXPECT_EQ(lines, "К оплате 1.5руб.\nК оплате 1.2руб.");
}

TEST(ClickTest, SeparatorOutsideAsciiIsReadWholeAndOnlyWhole)
{
    constexpr DecimalSeparator kArabic = U'\u066B';  // the bytes D9 AB
    EXPECT_EQ(CostResultLine("2\u066B5", "1", kArabic), "К оплате 0\u066B375руб.");
    EXPECT_EQ(CostResultLine("\u066B", "1", kArabic), "К оплате 0руб.");
    for (const char* duration : {"2\xD9", "2\xD9" "5", "2\xAB" "5", "2\xD9\xAC" "5", "2\u066B\u066B" "5", "2.5", "2,5", "\u066A" "5"}) {
        SCOPED_TRACE(duration);
        EXPECT_THROW(CostResultLine(duration, "1", kArabic), EConvertError);
    }
}

}  // namespace
}  // namespace callcost
