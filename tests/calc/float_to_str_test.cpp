// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "calc/float_to_str.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace callcost {
namespace {

struct WriteCase {
    double value;
    std::string text;  // with "." as separator
};

TEST(WriteTest, WritesFifteenSignificantDigitsInTheThreeNotations)
{
    const std::vector<WriteCase> cases = {
        {0.0, "0"},
        {-0.0, "0"},
        {1.0, "1"},
        {-1.5, "-1.5"},
        {100.0, "100"},
        {0.1, "0.1"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {123456789012345.0, "123456789012345"},
        {999999999999999.0, "999999999999999"},
        {999999999999999.9, "1E15"},  // the carry out of the 15th digit
        {1e15, "1E15"},
        {1.5e15, "1.5E15"},
        {1234567890123456.0, "1.23456789012346E15"},
        {0.001, "0.001"},
        {0.00015, "0.00015"},
        {0.0001, "0.0001"},
        {-0.0001234, "-0.0001234"},
        {0.00001, "1E-5"},
        {1.5e-5, "1.5E-5"},
        {1e100, "1E100"},
        {-2.5e-100, "-2.5E-100"},
        {std::numeric_limits<double>::max(), "1.79769313486232E308"},
        {std::numeric_limits<double>::min(), "2.2250738585072E-308"},
        {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
        {10.325542615162350, "10.3255426151624"},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FloatToStr(c.value, U'.'), c.text);
    }
}

TEST(WriteTest, UsesTheGivenSeparatorOnly)
{
    EXPECT_EQ(FloatToStr(1.875, U','), "1,875");
    EXPECT_EQ(FloatToStr(-1.5e-5, U','), "-1,5E-5");
    EXPECT_EQ(FloatToStr(1234567.0, U','), "1234567");
    EXPECT_EQ(FloatToStr(0.25, U'\u066B'), "0\u066B25");
}

}  // namespace
}  // namespace callcost
