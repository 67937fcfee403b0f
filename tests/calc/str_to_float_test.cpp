// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "calc/format/bit_cast.h"
#include "tests/calc/fails_with.h"
#include "calc/store_as_double.h"
#include "calc/str_to_float.h"
#include "tests/calc/with_separator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace callcost {
namespace {

struct ReadCase {
    std::string text;                 // with "." as separator
    std::optional<double> value;      // nothing: not a valid number
};

std::vector<ReadCase> ReadCases()
{
    constexpr auto kInvalid = std::nullopt;
    return {
        {"0", 0.0},
        {"10", 10.0},
        {"12.5", 12.5},
        {"+12.5", 12.5},
        {"-12.5", -12.5},
        {"007", 7.0},
        {".5", 0.5},
        {"5.", 5.0},
        {".", 0.0},
        {"+.", 0.0},
        {"-.", -0.0},
        {".E5", 0.0},
        {"1e", 1.0},
        {"1E+", 1.0},
        {"1e-", 1.0},
        {"1E+5", 1e5},
        {"25E-1", 2.5},
        {"1.5e3", 1500.0},
        {"   10", 10.0},
        {"10   ", 10.0},
        {"  -1.5e2  ", -150.0},
        {"0.1", 0.1},
        {"1E0000000000000000005", 1e5},
        {"1E-4990", 0.0},
        {"0E4990", 0.0},
        {"1" + std::string(1000, '0') + "E-1000", 1.0},
        {"-0", -0.0},
        {"1.5E1", 15.0},
        {"9007199254740993", 9007199254740992.0},  // halfway between doubles: to even
        {"9007199254740995", 9007199254740996.0},
        {"-999999999999999999", -1e18},
        {"9999999999999999999", 1e19},
        // Eight digits at a time while they fit a machine integer.
        {"12345678", 12345678.0},
        {"99999999", 99999999.0},
        {"00000000.00000000", 0.0},
        {"12345678901234567", 12345678901234568.0},  // halfway: to even
        {"1234567890123456789", 1234567890123456789.0},
        {"12345678901234567890", 12345678901234567890.0},
        {"1234.5678E4", 12345678.0},
        {"", kInvalid},
        {" ", kInvalid},
        {"+", kInvalid},
        {"-", kInvalid},
        {"E5", kInvalid},
        {"e", kInvalid},
        {"+-1", kInvalid},
        {"--1", kInvalid},
        {"1.5.5", kInvalid},
        {"1,5", kInvalid},
        {"1 000", kInvalid},
        {"1E++5", kInvalid},
        {"1E5.0", kInvalid},
        {"1e 5", kInvalid},
        {"\t1", kInvalid},
        {"1\t", kInvalid},
        {"1\n", kInvalid},
        {std::string("1\0", 2), kInvalid},
        {"0x10", kInvalid},
        {"$10", kInvalid},
        {"inf", kInvalid},
        {"nan", kInvalid},
        {"1d", kInvalid},
        {"\u00A01", kInvalid},
        {"1\u00A0", kInvalid},
        {"1234567:", kInvalid},
        {"/2345678", kInvalid},
        {"1234\xB5" "678", kInvalid},
        {"12345678 9", kInvalid},
        {"1E5000", kInvalid},        // the exponent stops at 500: the last 0 is left over
        {"0E49900", kInvalid},
        {"1E4999", kInvalid},        // beyond the extended range
        {"1E4990", kInvalid},
        {"1" + std::string(4933, '0') + "E-4933", kInvalid},  // the digits alone overflow
    };
}

class ReadTest : public ::testing::TestWithParam<DecimalSeparator> {};

TEST_P(ReadTest, AcceptsExactlyTheDecimalNumbers)
{
    const DecimalSeparator separator = GetParam();
    for (const ReadCase& c : ReadCases()) {
        const std::string text = WithSeparator(c.text, separator);
        SCOPED_TRACE("text '" + text.substr(0, 40) + "'");
        const std::optional<double> storedAtOnce = TryStrToFloatStored(text, separator);
        if (c.value) {
            const double stored = StoreAsDouble(StrToFloat(text, separator));
            EXPECT_EQ(callcost::BitCast<std::uint64_t>(stored), callcost::BitCast<std::uint64_t>(*c.value))
                << stored << " instead of " << *c.value;
            ASSERT_TRUE(storedAtOnce.has_value());
            EXPECT_EQ(callcost::BitCast<std::uint64_t>(*storedAtOnce), callcost::BitCast<std::uint64_t>(*c.value))
                << *storedAtOnce << " read and stored at once instead of " << *c.value;
        } else {
            EXPECT_THAT([&] { StrToFloat(text, separator); },
                        FailsWith<EConvertError>("'" + text + "' is not a valid floating point value"));
            EXPECT_FALSE(storedAtOnce.has_value());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Separators, ReadTest, ::testing::ValuesIn(kTableSeparators));

TEST(ReadTest, AnySingleAsciiSeparatorIsHonoured)
{
    EXPECT_EQ(StoreAsDouble(StrToFloat("2'5", U'\'')), 2.5);
    EXPECT_THROW(StrToFloat("2.5", U'\''), EConvertError);
}

TEST(ReadTest, TinyValuesUnderflowGraduallyInsteadOfFailing)
{
    // Below the normal extended range but representable as a denormal.
    const Extended tiny = StrToFloat("1E-4940", U'.');
    EXPECT_FALSE(tiny.IsZero());
    EXPECT_EQ(tiny.Bits().signAndExponent, 0) << "expected a denormal";
    EXPECT_TRUE(StrToFloat("1E-4960", U'.').IsZero());
}

TEST(ReadTest, ValuesKeepAllSixtyFourBitsUntilStored)
{
    // 2^64 - 1 needs the whole significand; a double would round it to 2^64.
    const Extended value = StrToFloat("18446744073709551615", U'.');
    EXPECT_EQ(value.Bits().significand, std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(StoreAsDouble(value), 18446744073709551616.0);
}

struct StoreCase {
    std::string text;
    std::optional<double> stored;  // nothing: EOverflow
};

// Also read and stored at once, where an overflow is infinite.
TEST(StoreTest, OverflowsExactlyFromTheRoundingBoundOfTheLargestDouble)
{
    constexpr double kMax = std::numeric_limits<double>::max();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const std::vector<StoreCase> cases = {
        {"1.7976931348623157E308", kMax},
        {"1.7976931348623158E308", kMax},  // rounds down to the largest double
        {"-1.7976931348623158E308", -kMax},
        {"1.797693134862315807E308", kMax},
        {"1.797693134862315808E308", std::nullopt},
        {"-1.797693134862315808E308", std::nullopt},
        {"1E309", std::nullopt},
        {"1E4932", std::nullopt},
        {"4.9406564584124654E-324", std::numeric_limits<double>::denorm_min()},
        {"2E-324", 0.0},
        {"3E-324", std::numeric_limits<double>::denorm_min()},
    };
    for (const StoreCase& c : cases) {
        SCOPED_TRACE(c.text);
        const Extended value = StrToFloat(c.text, U'.');
        const std::optional<double> storedAtOnce = TryStrToFloatStored(c.text, U'.');
        ASSERT_TRUE(storedAtOnce.has_value());
        if (c.stored) {
            EXPECT_EQ(StoreAsDouble(value), *c.stored);
            EXPECT_EQ(*storedAtOnce, *c.stored);
        } else {
            EXPECT_THAT([&] { StoreAsDouble(value); }, FailsWith<EOverflow>("Floating point overflow"));
            EXPECT_EQ(*storedAtOnce, c.text.starts_with('-') ? -kInfinity : kInfinity);
        }
    }
}

}  // namespace
}  // namespace callcost
