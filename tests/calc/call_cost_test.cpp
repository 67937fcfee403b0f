// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "tests/calc/click_cases.h"

#include "calc/call_cost.h"
#include "calc/exceptions.h"

#include <gtest/gtest.h>

#include <string>

namespace callcost {
namespace {

class ClickTest : public ::testing::TestWithParam<DecimalSeparator> {};

TEST_P(ClickTest, GivesTheResultLineOrTheExactMessage)
{
    for (const test::ClickCase& table : test::ClickCases()) {
        const test::ClickCase c = test::Localised(table, GetParam());
        SCOPED_TRACE("duration '" + c.duration.substr(0, 40) + "', day '" + c.day + "'");
        EXPECT_EQ(test::LibraryOutcome(c.duration, c.day, GetParam()), test::Described(c));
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
    EXPECT_EQ(TryAppendCostResultLine(lines, "10", "x", U'.'), ResultLineFailure::kInvalidDay);
    EXPECT_EQ(TryAppendCostResultLine(lines, "1E400", "1", U'.'), ResultLineFailure::kOverflow);
    EXPECT_EQ(lines, "К оплате 1.5руб.\n");
    EXPECT_EQ(TryAppendCostResultLine(lines, "10", "6", U'.'), ResultLineFailure::kNone);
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
