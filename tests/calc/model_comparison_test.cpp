// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// The library against the exact model of oracle/exact_model.h, over many
// generated inputs. Every generator has its own fixed seed, so a failure
// names an input that reproduces on every run.

#include "tests/calc/compare_and_count.h"
#include "tests/calc/click_cases.h"
#include "oracle/exact_decimal.h"
#include "oracle/exact_model.h"
#include "oracle/expected_click.h"
#include "tests/support/printable.h"
#include "tests/support/random.h"

#include "calc/format/bit_cast.h"
#include "calc/call_cost.h"
#include "calc/exceptions.h"
#include "calc/extended.h"
#include "calc/float_to_str.h"
#include "calc/store_as_double.h"
#include "calc/str_to_float.h"
#include "calc/utf8.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using oracle::ReadOutcome;

using callcost::test::CompareAndCount;

using callcost::test::Random;

// The separators the comparisons take in turn: one to four UTF-8 bytes.
struct Separator {
    callcost::DecimalSeparator character;
    std::string_view bytes;
};
constexpr Separator kSeparators[] = {
    {U'.', "."}, {U',', ","}, {U'\u066B', "\u066B"}, {U'\u2396', "\u2396"}, {U'\U0001D7CE', "\U0001D7CE"}};

const Separator& SeparatorFor(std::uint64_t index)
{
    return kSeparators[static_cast<std::size_t>(index % std::size(kSeparators))];
}
std::string_view OtherSeparator(std::string_view separator) { return separator == "." ? "," : "."; }

std::string ReplacedAll(std::string text, std::string_view from, std::string_view to)
{
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
        text.replace(at, from.size(), to);
    }
    return text;
}

std::string Printable(std::string_view text)
{
    return callcost::test::Printable(text, 160);
}

using callcost::test::HexDigits;

std::string DoubleText(double value)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.17g", value);
    return std::string(text) + " (0x" + HexDigits(callcost::BitCast<std::uint64_t>(value), 16) + ")";
}

// ---------------------------------------------------------------------------
// Duration texts

using oracle::DecimalValue;
using oracle::ExactDecimal;

// The exact decimals of the values where reading changes its answer: the
// double and extended overflow thresholds and largest values, the smallest
// denormals with the halfway points around them, and 2^64 and 2^53.
const std::vector<DecimalValue>& Boundaries()
{
    static const std::vector<DecimalValue> boundaries = [] {
        std::vector<DecimalValue> made;
        made.push_back(oracle::ExactDecimalOfPowerOfTwoMinus(1024, 970));     // double overflow threshold
        made.push_back(oracle::ExactDecimalOfPowerOfTwoMinus(1024, 971));     // largest double
        made.push_back(ExactDecimal(1, 1024));
        made.push_back(oracle::ExactDecimalOfPowerOfTwoMinus(16384, 16319));  // extended overflow threshold
        made.push_back(oracle::ExactDecimalOfPowerOfTwoMinus(16384, 16320));  // largest extended
        for (const unsigned odd : {1u, 3u, 5u}) {
            made.push_back(ExactDecimal(odd, -1075));   // double denormal halfways
            made.push_back(ExactDecimal(odd, -16446));  // extended denormal halfways
        }
        made.push_back(ExactDecimal(1, -1074));
        made.push_back(ExactDecimal(1, -1022));
        made.push_back(ExactDecimal((std::uint64_t{1} << 53) - 1, -1075));  // halfway below 2^-1022
        made.push_back(ExactDecimal(1, -16445));
        made.push_back(ExactDecimal(1, -16382));
        // Where the digits stop fitting a 64-bit integer and where integers
        // stop fitting a double.
        made.push_back(ExactDecimal(1, 64));
        made.push_back(ExactDecimal(~std::uint64_t{0}, 0));
        made.push_back(ExactDecimal((std::uint64_t{1} << 53) + 1, 0));
        return made;
    }();
    return boundaries;
}

// The decimal one unit of the last digit higher.
DecimalValue PlusLastUnit(DecimalValue value)
{
    std::size_t i = value.digits.size();
    while (i > 0 && value.digits[i - 1] == '9') {
        value.digits[--i] = '0';
    }
    if (i == 0) {
        value.digits.insert(value.digits.begin(), '1');
        ++value.exponent;
    } else {
        ++value.digits[i - 1];
    }
    return value;
}

using oracle::NearExtendedDenormalHalfway;

class DurationTexts {
public:
    explicit DurationTexts(std::uint64_t seed) : random_(seed) {}

    // What a user types: a few digits, a short fraction, now and then an
    // exponent, spaces or a sign.
    std::string Typed(std::string_view separator)
    {
        std::string text = Spaces();
        text += Sign();
        const int whole = random_.Between(0, 7);
        text += random_.Digits(whole);
        if (whole == 0 || random_.Percent(60)) {
            text += separator;
            text += random_.Digits(random_.Between(0, 5));
        }
        if (random_.Percent(10)) {
            text += Exponent(random_.Between(-30, 30));
        }
        return text + Spaces();
    }

    // 15 to 25 significant digits: more than the extended format holds.
    std::string LongMantissa(std::string_view separator)
    {
        const std::string digits = random_.DigitsLeadingNonZero(random_.Between(15, 25));
        const int exponent = random_.Percent(80) ? random_.Between(-340, 340) : random_.Between(-4950, 4950);
        std::string text = Spaces();
        text += Sign();
        text += Notation({digits, exponent}, separator);
        return text + Spaces();
    }

    std::string ManyFractionDigits(std::string_view separator)
    {
        std::string text = Sign();
        text += random_.Digits(random_.Between(0, 3));
        text += separator;
        if (random_.Percent(50)) {
            text += std::string(static_cast<std::size_t>(random_.Between(0, 30)), '0');
            text += random_.Digits(random_.Between(15, 40));
        } else {
            text += random_.Digits(random_.Between(20, 100));
        }
        if (random_.Percent(30)) {
            text += Exponent(random_.Between(-20, 20));
        }
        return text;
    }

    // Exponents anywhere in -5000..5000, half of them around the limits of
    // the double and extended ranges.
    std::string AnyExponent(std::string_view separator)
    {
        static const std::vector<int> limits{308, 309, -307, -308, -323, -324, -325, 4931, 4932, 4933,
                                             -4931, -4932, -4950, -4951, -4952, -4966, -4970};
        const std::string digits = random_.DigitsLeadingNonZero(random_.Between(1, 25));
        const std::size_t whole = static_cast<std::size_t>(random_.Between(1, static_cast<int>(digits.size())));
        std::string text = Sign() + digits.substr(0, whole);
        if (whole < digits.size()) {
            text += separator;
            text += digits.substr(whole);
        }
        int exponent = random_.Between(-5000, 5000);
        if (random_.Percent(50)) {
            exponent = random_.Pick(limits) - static_cast<int>(whole);
            exponent += random_.Between(-2, 2);
        }
        return text + Exponent(exponent);
    }

    // Digits of a boundary value, cut short, nudged by one unit of the last
    // digit, or followed by a few more digits.
    std::string NearBoundary(std::string_view separator)
    {
        const DecimalValue& boundary = random_.Pick(Boundaries());
        constexpr std::size_t kLongestFullText = 800;
        DecimalValue value = boundary;
        if (boundary.digits.size() > kLongestFullText || random_.Percent(97)) {
            const auto kept = static_cast<std::size_t>(random_.Between(1, 45));
            value.digits = boundary.digits.substr(0, kept);
        }
        switch (random_.Between(0, 3)) {
        case 0:
            value = PlusLastUnit(value);
            break;
        case 1:
            value.digits += random_.Digits(random_.Between(1, 5));
            break;
        default:
            break;
        }
        const std::string sign = Sign();
        return sign + Notation(value, separator);
    }

    // Exact decimals of halfway points between neighbouring doubles and
    // between neighbouring extended values, and near-halfways among the
    // denormals, where ties to even decides.
    std::string Halfway(std::string_view separator)
    {
        // The exact denormal halfways have some 770 digits: fewer of them.
        const int kind = random_.Between(0, 79);
        DecimalValue value;
        if (kind < 32) {
            const std::uint64_t m = (std::uint64_t{1} << 52) | random_.Below(std::uint64_t{1} << 52);
            value = ExactDecimal(2 * m + 1, random_.Between(-70, 60) - 1);
        } else if (kind < 64) {
            const std::uint64_t m = (std::uint64_t{1} << 63) | random_.Bits();
            value = oracle::ExactHalfway(m, random_.Between(-70, 70) - 1);
        } else if (kind < 65) {
            const std::uint64_t k = random_.Percent(50) ? random_.Below(1u << 20) : random_.Below(std::uint64_t{1} << 52);
            value = ExactDecimal(2 * k + 1, -1075);
        } else {
            const std::uint64_t k = random_.Percent(50) ? random_.Below(1u << 20) : random_.Bits() >> 1;
            value = NearExtendedDenormalHalfway(2 * k + 1);
            value.digits.resize(static_cast<std::size_t>(random_.Between(20, 45)));
            if (random_.Percent(50)) {
                value = PlusLastUnit(value);
            }
        }
        const std::string sign = Sign();
        return sign + Notation(value, separator);
    }

    // A valid text with one fault or one harmless change, or a short text
    // of the kind that is easy to get wrong.
    std::string Mutated(std::string_view separator)
    {
        static const std::vector<std::string> shortTexts{
            "", " ", "  ", "+", "-", "+-1", "--1", "E", "e5", "E+", "1e", "1e ", "1e+", "1e-", "1E 5",
            "1 e5", "1e5 ", " 1e5", "1e+-5", "1e5e5", "1ee5", "0x10", "$10", "1_000", "1'000", "inf",
            "nan", "INF", "\t1", "1\t", "1\n", "\xC2\xA0" "1", "1\xC2\xA0", "\xEF\xBC\x91", "1\xE2\x80\x89" "5",
            "\xFF", "1\xFF", std::string("1\0", 2), std::string("\0", 1), "1 000", "- 1", "+ 1", "1-", "1+",
            "01", "00000", "0e0", "-0", "+0", "1E4999", "1E5000", "1E0500", "1E-4999", "1E-5000",
            "1E0000000000000000000000000000005", "9E499", "1E4932", "1E4931", "1.18973149535723176502E4932",
            "1.18973149535723176503E4932", "1.18973149535723176508E4932", "1.1897314953572317651E4932"};
        static const std::vector<std::string> strays{"\t", "x", "E", "e", "+", "-", " ", ".", ",", "'", "_",
                                                     "\xA0", "\xC2", "\xFF", std::string("\0", 1), "0", "5",
                                                     "d", "i", "$", "\xC2\xA0", "\xE2\x80\x89"};
        if (random_.Percent(10)) {
            std::string text = random_.Pick(shortTexts);
            return ReplacedAll(text, ".", separator);
        }
        std::string text = random_.Percent(50) ? Typed(separator) : LongMantissa(separator);
        const auto position = static_cast<std::size_t>(random_.Between(0, static_cast<int>(text.size())));
        switch (random_.Between(0, 4)) {
        case 0:
            text.insert(position, random_.Pick(strays));
            break;
        case 1:
            if (position < text.size()) {
                text.replace(position, 1, random_.Pick(strays));
            }
            break;
        case 2:
            if (position < text.size()) {
                text.erase(position, 1);
            }
            break;
        case 3:
            text = ReplacedAll(text, separator, OtherSeparator(separator));
            break;
        default:
            text.insert(position, separator);
            break;
        }
        return text;
    }

    // Thousands of digits: integers beyond the extended range that an
    // exponent would bring back, fractions below the smallest denormal.
    std::string VeryLong(std::string_view separator)
    {
        const auto zeros = [this](int low, int high) {
            return std::string(static_cast<std::size_t>(random_.Between(low, high)), '0');
        };
        std::string text;
        switch (random_.Between(0, 4)) {
        case 0:
            text = "1";
            text += separator;
            return text + zeros(4900, 5000);
        case 1:
            return "1" + zeros(4925, 4940) + "e-4900";
        case 2:
            return random_.DigitsLeadingNonZero(random_.Between(4920, 4940)) + "e-4999";
        case 3:
            text = "0";
            text += separator;
            text += zeros(4900, 6000);
            text += random_.DigitsLeadingNonZero(random_.Between(1, 25));
            return text + "e-" + std::to_string(random_.Between(0, 4999));
        default:
            text = random_.DigitsLeadingNonZero(random_.Between(1000, 3000));
            text += separator;
            text += random_.Digits(random_.Between(1000, 3000));
            return text + "E-" + std::to_string(random_.Between(0, 4999));
        }
    }

private:
    std::string Spaces() { return std::string(random_.Percent(15) ? static_cast<std::size_t>(random_.Between(1, 3)) : 0, ' '); }

    std::string Sign()
    {
        switch (random_.Between(0, 5)) {
        case 0:
            return "-";
        case 1:
            return "+";
        default:
            return "";
        }
    }

    std::string Exponent(int exponent)
    {
        std::string text(1, random_.Percent(50) ? 'E' : 'e');
        if (exponent < 0) {
            text += '-';
        } else if (random_.Percent(30)) {
            text += '+';
        }
        // Leading zeros are taken like any digit while the value is below 500.
        if (random_.Percent(10)) {
            text.append(static_cast<std::size_t>(random_.Between(1, 3)), '0');
        }
        return text + std::to_string(exponent < 0 ? -exponent : exponent);
    }

    // 0.digits x 10^exponent with the separator at a random place and the
    // exponent that puts the value back.
    std::string Notation(const DecimalValue& value, std::string_view separator)
    {
        const auto length = static_cast<int>(value.digits.size());
        const int point = random_.Between(0, length);
        const auto split = static_cast<std::size_t>(point);
        std::string text = point == 0 && random_.Percent(50) ? "0" : "";
        text += value.digits.substr(0, split);
        if (point < length || random_.Percent(20)) {
            text += separator;
            text += value.digits.substr(split);
        }
        const int exponent = value.exponent - point;
        if (exponent != 0 || random_.Percent(20)) {
            text += Exponent(exponent);
        }
        return text;
    }

    Random random_;
};

// ---------------------------------------------------------------------------
// Reading: library against model

struct Reading {
    ReadOutcome outcome = ReadOutcome::InvalidText;
    std::uint16_t signAndExponent = 0;
    std::uint64_t significand = 0;
    std::uint64_t storedBits = 0;
    // Read and stored at once: the stored double, infinite where it is too
    // large; nothing where the text is invalid.
    std::optional<std::uint64_t> storedAtOnceBits;

    friend bool operator==(const Reading&, const Reading&) = default;
};

Reading ReadWithLibrary(std::string_view text, callcost::DecimalSeparator separator)
{
    Reading reading;
    if (const std::optional<double> stored = callcost::TryStrToFloatStored(text, separator)) {
        reading.storedAtOnceBits = callcost::BitCast<std::uint64_t>(*stored);
    }
    callcost::Extended value;
    try {
        value = callcost::StrToFloat(text, separator);
    } catch (const callcost::EConvertError&) {
        return reading;
    }
    const callcost::ExtendedBits bits = value.Bits();
    reading.signAndExponent = bits.signAndExponent;
    reading.significand = bits.significand;
    try {
        reading.storedBits = callcost::BitCast<std::uint64_t>(callcost::StoreAsDouble(value));
        reading.outcome = ReadOutcome::Stored;
    } catch (const callcost::EOverflow&) {
        reading.outcome = ReadOutcome::TooLargeForDouble;
    }
    return reading;
}

Reading ReadWithModel(std::string_view text, std::string_view separator)
{
    const oracle::ModelReading model = oracle::ModelReadDuration(text, separator);
    Reading reading;
    reading.outcome = model.outcome;
    if (model.outcome != ReadOutcome::InvalidText) {
        reading.signAndExponent = model.extended.signAndExponent;
        reading.significand = model.extended.significand;
    }
    if (model.outcome == ReadOutcome::Stored) {
        reading.storedBits = callcost::BitCast<std::uint64_t>(model.stored);
        reading.storedAtOnceBits = reading.storedBits;
    }
    if (model.outcome == ReadOutcome::TooLargeForDouble) {
        const double infinity = std::numeric_limits<double>::infinity();
        reading.storedAtOnceBits =
            callcost::BitCast<std::uint64_t>((reading.signAndExponent & 0x8000) != 0 ? -infinity : infinity);
    }
    return reading;
}

std::string DescribeOutcome(const Reading& reading)
{
    switch (reading.outcome) {
    case ReadOutcome::InvalidText:
        return "invalid text";
    case ReadOutcome::TooLargeForDouble:
        return "overflow, extended " + HexDigits(reading.signAndExponent, 4) + ":" + HexDigits(reading.significand, 16);
    case ReadOutcome::Stored:
        return "extended " + HexDigits(reading.signAndExponent, 4) + ":" + HexDigits(reading.significand, 16) + ", double " +
               DoubleText(callcost::BitCast<double>(reading.storedBits));
    }
    return {};
}

std::string Describe(const Reading& reading)
{
    return DescribeOutcome(reading) + ", at once " +
           (reading.storedAtOnceBits ? DoubleText(callcost::BitCast<double>(*reading.storedAtOnceBits)) : "nothing");
}

struct OutcomeCounts {
    int invalid = 0;
    int tooLarge = 0;
    int stored = 0;
    int denormal = 0;  // stored, and a denormal extended value
};

// Reads `count` generated texts both ways, alternating the separators, and
// returns how the model classified them so that a test can check it
// exercised what it meant to.
OutcomeCounts CompareReadings(int count, std::uint64_t seed,
                              const std::function<std::string(DurationTexts&, std::string_view)>& generate)
{
    DurationTexts texts(seed);
    OutcomeCounts counts;
    CompareAndCount("reading, library against the model", static_cast<std::uint64_t>(count), [&](std::uint64_t i) {
        const Separator& separator = SeparatorFor(i);
        const std::string text = generate(texts, separator.bytes);
        const Reading expected = ReadWithModel(text, separator.bytes);
        const Reading actual = ReadWithLibrary(text, separator.character);
        switch (expected.outcome) {
        case ReadOutcome::InvalidText:
            ++counts.invalid;
            break;
        case ReadOutcome::TooLargeForDouble:
            ++counts.tooLarge;
            break;
        case ReadOutcome::Stored:
            ++counts.stored;
            counts.denormal += (expected.signAndExponent & 0x7FFF) == 0 && expected.significand != 0;
            break;
        }
        return actual == expected ? std::string()
                                  : "text " + Printable(text) + " with separator '" + std::string(separator.bytes) +
                                        "'\n  model:   " + Describe(expected) + "\n  library: " + Describe(actual);
    });
    return counts;
}

// One run of generated texts of a kind, and how many of each outcome it
// must bring at the least, so that it tries what it means to.
struct ReadingRun {
    const char* name;
    int count;
    std::uint64_t seed;
    std::string (DurationTexts::*generate)(std::string_view);
    OutcomeCounts least;
};

const ReadingRun kReadingRuns[] = {
    {"TypedDurations", 53000, 0x51A7'0001, &DurationTexts::Typed, {.stored = 53000}},
    {"LongMantissas", 40000, 0x51A7'0002, &DurationTexts::LongMantissa, {.tooLarge = 3001, .stored = 30001}},
    {"ManyFractionDigits", 12000, 0x51A7'0003, &DurationTexts::ManyFractionDigits, {.stored = 12000}},
    {"ExponentsAcrossTheWholeRange", 30000, 0x51A7'0004, &DurationTexts::AnyExponent,
     {.invalid = 801, .tooLarge = 7001, .stored = 15001, .denormal = 1501}},
    {"NearRangeBoundaries", 20000, 0x51A7'0005, &DurationTexts::NearBoundary,
     {.invalid = 301, .tooLarge = 2501, .stored = 12001, .denormal = 3001}},
    {"HalfwayCases", 20000, 0x51A7'0006, &DurationTexts::Halfway, {.stored = 20000, .denormal = 2001}},
    {"FaultyAndUnusualTexts", 25000, 0x51A7'0007, &DurationTexts::Mutated, {.invalid = 12001, .stored = 5001}},
    {"ThousandsOfDigits", 60, 0x51A7'0008, &DurationTexts::VeryLong, {.invalid = 16, .stored = 21}},
};

// How GoogleTest shows a run in its output and in ctest's list (by default
// the struct's raw bytes, addresses that change from build to build).
void PrintTo(const ReadingRun& run, std::ostream* out) { *out << run.count << " texts"; }

class ReadingAgreesWithModel : public testing::TestWithParam<ReadingRun> {};

TEST_P(ReadingAgreesWithModel, OnGeneratedTexts)
{
    const ReadingRun& run = GetParam();
    const OutcomeCounts counts = CompareReadings(
        run.count, run.seed, [&](DurationTexts& t, std::string_view s) { return (t.*run.generate)(s); });
    EXPECT_GE(counts.invalid, run.least.invalid);
    EXPECT_GE(counts.tooLarge, run.least.tooLarge);
    EXPECT_GE(counts.stored, run.least.stored);
    EXPECT_GE(counts.denormal, run.least.denormal);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReadingAgreesWithModel, testing::ValuesIn(kReadingRuns),
                         [](const testing::TestParamInfo<ReadingRun>& run) { return run.param.name; });

// ---------------------------------------------------------------------------
// Writing: library against model

class Doubles {
public:
    explicit Doubles(std::uint64_t seed) : random_(seed) {}

    double AnyFinite()
    {
        for (;;) {
            const std::uint64_t bits = random_.Bits();
            if (((bits >> 52) & 0x7FF) != 0x7FF) {
                return callcost::BitCast<double>(bits);
            }
        }
    }

    double Subnormal()
    {
        const std::uint64_t fraction = random_.Bits() & ((std::uint64_t{1} << 52) - 1);
        const std::uint64_t size = random_.Percent(30) ? fraction >> random_.Between(0, 51) : fraction;
        return WithRandomSign(callcost::BitCast<double>(size));
    }

    // The extremes of the double range and their neighbours.
    double Extreme()
    {
        static const std::vector<double> extremes{std::numeric_limits<double>::max(),
                                                  std::numeric_limits<double>::min(),
                                                  std::numeric_limits<double>::denorm_min(), 1.0, 0.0};
        return WithRandomSign(Neighbour(random_.Pick(extremes), random_.Between(-20, 20)));
    }

    // d x 10^k for every k of the double range, and neighbours a few units
    // of the last place away.
    double PowerOfTenMultiple()
    {
        std::string text = std::to_string(random_.Between(1, 9));
        text += "e" + std::to_string(random_.Between(-324, 308));
        return WithRandomSign(Neighbour(FiniteValueOf(text), random_.Between(-3, 3)));
    }

    // Values whose 16th significant digit is 5 or just below it, where the
    // cut to 15 digits rounds up or not: nearest doubles to such decimals,
    // and exactly such values.
    double SixteenthDigitFive()
    {
        const std::string digits = random_.DigitsLeadingNonZero(15) + "5";
        switch (random_.Between(0, 4)) {
        case 0: {
            // A 16-digit integer ending in 5 is exact below 2^53.
            const std::uint64_t integer = std::stoull(digits);
            if (integer < (std::uint64_t{1} << 53)) {
                return WithRandomSign(static_cast<double>(integer));
            }
            return WithRandomSign(static_cast<double>(integer / 10 * 10 - 5));
        }
        case 1: {
            // Fifteen integer digits and .5: exact, 2^50 > 10^15.
            const std::string text = digits.substr(0, 15) + ".5";
            return WithRandomSign(std::strtod(text.c_str(), nullptr));
        }
        case 2: {
            // 4 then nines after the 15th digit: whether the 16th digit
            // becomes 5 depends on how the 18 digits were rounded, through
            // the division by ten when the first scaling gave 19 digits.
            std::string text = digits.substr(0, 1) + "." + digits.substr(1, 14) + "4";
            text += std::string(static_cast<std::size_t>(random_.Between(2, 4)), '9');
            text += random_.Digits(random_.Between(0, 2));
            text += "e" + std::to_string(random_.Between(-320, 305));
            return WithRandomSign(Neighbour(std::strtod(text.c_str(), nullptr), random_.Between(-1, 1)));
        }
        default: {
            const std::string tail = random_.Percent(50) ? "" : random_.Digits(random_.Between(1, 4));
            const std::string text = digits.substr(0, 1) + "." + digits.substr(1) + tail + "e" +
                                     std::to_string(random_.Between(-320, 305));
            return WithRandomSign(Neighbour(std::strtod(text.c_str(), nullptr), random_.Between(-2, 2)));
        }
        }
    }

    // Around the decimal exponents where the notation changes and where the
    // 18-digit integer crosses 10^17 or 10^18.
    double NearNotationBoundary()
    {
        static const std::vector<int> powers{15, 16, -3, -4, 14, 17, -2, -5, 1, 0};
        const int power = random_.Pick(powers);
        switch (random_.Between(0, 2)) {
        case 0: {
            const std::string text = "1e" + std::to_string(power);
            return WithRandomSign(Neighbour(std::strtod(text.c_str(), nullptr), random_.Between(-40, 40)));
        }
        case 1: {
            // 0.999...9d x 10^power with 15 to 19 nines: just below the power.
            std::string text = "0." + std::string(static_cast<std::size_t>(random_.Between(14, 18)), '9');
            text += random_.Digit();
            text += random_.Digits(random_.Between(0, 3));
            text += "e" + std::to_string(power);
            return WithRandomSign(std::strtod(text.c_str(), nullptr));
        }
        default: {
            std::string text = "0." + random_.DigitsLeadingNonZero(random_.Between(1, 17));
            text += "e" + std::to_string(power + random_.Between(-1, 1));
            return WithRandomSign(std::strtod(text.c_str(), nullptr));
        }
        }
    }

    // Amounts of short typed durations: the program's ordinary output.
    double TypedAmount()
    {
        std::string text = random_.Digits(random_.Between(1, 6)) + ".";
        text += random_.Digits(random_.Between(0, 4));
        const double duration = std::strtod(text.c_str(), nullptr);
        return WithRandomSign(random_.Percent(50) ? duration : duration * 0.15);
    }

    double AnyMagnitude()
    {
        std::string text = "0." + random_.DigitsLeadingNonZero(random_.Between(1, 20));
        text += "e" + std::to_string(random_.Between(-330, 310));
        return WithRandomSign(FiniteValueOf(text));
    }

    Random& random() { return random_; }

private:
    double WithRandomSign(double value) { return random_.Percent(50) ? -value : value; }

    // The nearest double to a decimal text; beyond the range, the largest.
    static double FiniteValueOf(const std::string& text)
    {
        const double value = std::strtod(text.c_str(), nullptr);
        return std::isfinite(value) ? value : std::numeric_limits<double>::max();
    }

    // `steps` units of the last place away, or the nearest finite value.
    static double Neighbour(double value, int steps)
    {
        const double towards = steps < 0 ? -std::numeric_limits<double>::infinity()
                                         : std::numeric_limits<double>::infinity();
        for (int i = 0; i < std::abs(steps); ++i) {
            const double next = std::nextafter(value, towards);
            if (!std::isfinite(next)) {
                break;
            }
            value = next;
        }
        return value;
    }

    Random random_;
};

void CompareWritings(int count, std::uint64_t seed, const std::function<double(Doubles&)>& generate)
{
    Doubles doubles(seed);
    CompareAndCount("writing, library against the model", static_cast<std::uint64_t>(count), [&](std::uint64_t i) {
        const Separator& separator = SeparatorFor(i);
        const double value = generate(doubles);
        const std::string expected = oracle::ModelWriteAmount(value, separator.bytes);
        const std::string actual = callcost::FloatToStr(value, separator.character);
        return actual == expected ? std::string()
                                  : "value " + DoubleText(value) + " with separator '" + std::string(separator.bytes) +
                                        "'\n  model:   " + expected + "\n  library: " + actual;
    });
}

struct WritingRun {
    const char* name;
    int count;
    std::uint64_t seed;
    double (Doubles::*generate)();
};

const WritingRun kWritingRuns[] = {
    {"RandomBitPatterns", 60000, 0xF107'0001, &Doubles::AnyFinite},
    {"Subnormals", 15000, 0xF107'0002, &Doubles::Subnormal},
    {"ExtremesAndTheirNeighbours", 2000, 0xF107'0003, &Doubles::Extreme},
    {"PowersOfTenAndTheirNeighbours", 40000, 0xF107'0004, &Doubles::PowerOfTenMultiple},
    {"SixteenthDigitFive", 30000, 0xF107'0005, &Doubles::SixteenthDigitFive},
    {"NearNotationBoundaries", 20000, 0xF107'0006, &Doubles::NearNotationBoundary},
    {"TypedAmounts", 20000, 0xF107'0007, &Doubles::TypedAmount},
    {"AnyMagnitude", 15000, 0xF107'0008, &Doubles::AnyMagnitude},
};

void PrintTo(const WritingRun& run, std::ostream* out) { *out << run.count << " values"; }

class WritingAgreesWithModel : public testing::TestWithParam<WritingRun> {};

TEST_P(WritingAgreesWithModel, OnGeneratedValues)
{
    const WritingRun& run = GetParam();
    CompareWritings(run.count, run.seed, [&](Doubles& d) { return (d.*run.generate)(); });
}

INSTANTIATE_TEST_SUITE_P(Kinds, WritingAgreesWithModel, testing::ValuesIn(kWritingRuns),
                         [](const testing::TestParamInfo<WritingRun>& run) { return run.param.name; });

// ---------------------------------------------------------------------------
// The cost: library against model

TEST(CostAgreesWithModel, ManyDurationsOnEveryKindOfDay)
{
    static const std::vector<std::int32_t> days{1, 2, 3, 4, 5, 6, 7, 0, 8, -6, -7,
                                                std::numeric_limits<std::int32_t>::min(),
                                                std::numeric_limits<std::int32_t>::max()};
    Doubles doubles(0xC057'0001);
    CompareAndCount("cost, library against the model", 200000, [&](std::uint64_t i) {
        double duration = 0.0;
        switch (i % 5) {
        case 0:
            duration = doubles.AnyFinite();
            break;
        case 1:
            duration = doubles.TypedAmount();
            break;
        case 2:
            duration = doubles.Subnormal();
            break;
        case 3:
            duration = doubles.Extreme();
            break;
        default:
            duration = doubles.AnyMagnitude();
            break;
        }
        const std::int32_t day = doubles.random().Pick(days);
        return callcost::test::WithOperands(
            callcost::test::Difference(callcost::CallCost(duration, day), oracle::ModelCallCost(duration, day)),
            [&] { return "duration " + DoubleText(duration) + ", day " + std::to_string(day); });
    });
}

// The whole line for typed texts: reading, storing, the cost and writing.
TEST(CostAgreesWithModel, ResultLinesOfTypedTexts)
{
    static const std::vector<std::string> days{"1", "6", "7", " 3", "$6", "0x7", "0", "-6", "8"};
    DurationTexts texts(0xC057'0002);
    Random random(0xC057'0003);
    int lines = 0;
    CompareAndCount("result lines, library against the oracle", 10000, [&](std::uint64_t i) {
        const Separator& separator = SeparatorFor(i);
        const std::string duration = i % 4 == 0 ? texts.Mutated(separator.bytes) : texts.Typed(separator.bytes);
        const std::string& day = random.Pick(days);
        const oracle::ExpectedClick expected = oracle::ExpectClick(duration, day, separator.bytes);
        lines += expected.kind == oracle::ExpectedClick::Kind::kResultLine ? 1 : 0;
        const std::string actual = callcost::test::LibraryOutcome(duration, day, separator.character);
        return actual == expected.Described() ? std::string()
                                              : "duration " + Printable(duration) + ", day " + Printable(day) +
                                                    "\n  oracle:  " + expected.Described() + "\n  library: " + actual;
    });
    EXPECT_GT(lines, 7000);
}

// ---------------------------------------------------------------------------
// The model itself, on answers known without it: agreement with the library
// would mean little if both were wrong in the same way.

TEST(ModelAnchors, KnownReadings)
{
    using oracle::ModelReadDuration;
    const auto stored = [](std::string_view text, std::string_view separator = ".") {
        const oracle::ModelReading reading = ModelReadDuration(text, separator);
        EXPECT_EQ(reading.outcome, ReadOutcome::Stored) << text;
        return reading.stored;
    };
    const auto outcome = [](std::string_view text) { return ModelReadDuration(text, ".").outcome; };

    EXPECT_EQ(stored("10"), 10.0);
    EXPECT_EQ(stored("  12.5  "), 12.5);
    EXPECT_EQ(stored("12,5", ","), 12.5);
    EXPECT_EQ(stored("0.1"), 0.1);
    EXPECT_EQ(stored("."), 0.0);
    EXPECT_EQ(stored("1e"), 1.0);
    EXPECT_EQ(stored("1e "), 1.0);
    EXPECT_EQ(stored("1E0000000005"), 1e5);
    EXPECT_EQ(stored("1E-400"), 0.0);
    EXPECT_TRUE(std::signbit(stored("-0")));
    EXPECT_EQ(stored("1.7976931348623158E308"), std::numeric_limits<double>::max());
    EXPECT_EQ(stored("4.9406564584124654E-324"), std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(stored("2.4703282292062328E-324"), std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(stored("2.4703282292062327E-324"), 0.0);

    EXPECT_EQ(outcome("1.797693134862315808E308"), ReadOutcome::TooLargeForDouble);
    EXPECT_EQ(outcome("1E4932"), ReadOutcome::TooLargeForDouble);
    EXPECT_EQ(outcome("1E400"), ReadOutcome::TooLargeForDouble);
    for (const std::string_view invalid : {"", " ", "-", "e5", "1e 5", "1E5000", "1E4999", "1,5", "1.5.", "\t1",
                                           "1\t", "1 000", "+-1", "1_000"}) {
        EXPECT_EQ(outcome(invalid), ReadOutcome::InvalidText) << Printable(invalid);
    }
    EXPECT_EQ(outcome("1." + std::string(5000, '0')), ReadOutcome::InvalidText);
}

// The clicks of the table with known answers, as the oracle works them out.
TEST(ModelAnchors, TheTableOfClicks)
{
    for (const callcost::DecimalSeparator separator : callcost::kTableSeparators) {
        const callcost::Utf8Bytes bytes = callcost::EncodeUtf8(separator);
        for (const callcost::test::ClickCase& table : callcost::test::ClickCases()) {
            const callcost::test::ClickCase c = callcost::test::Localised(table, separator);
            SCOPED_TRACE("duration '" + c.duration.substr(0, 40) + "', day '" + c.day + "'");
            EXPECT_EQ(oracle::ExpectClick(c.duration, c.day, bytes.View()).Described(), callcost::test::Described(c));
        }
    }
}

TEST(ModelAnchors, KnownAmounts)
{
    using oracle::ModelWriteAmount;
    EXPECT_EQ(ModelWriteAmount(1.5, ","), "1,5");
    EXPECT_EQ(ModelWriteAmount(-0.0, ","), "0");
    EXPECT_EQ(ModelWriteAmount(0.1, "."), "0.1");
    EXPECT_EQ(ModelWriteAmount(1.0 / 3.0, "."), "0.333333333333333");
    EXPECT_EQ(ModelWriteAmount(2.0 / 3.0, "."), "0.666666666666667");
    EXPECT_EQ(ModelWriteAmount(999999999999999.5, "."), "1E15");
    EXPECT_EQ(ModelWriteAmount(123456789012345.0, "."), "123456789012345");
    EXPECT_EQ(ModelWriteAmount(std::numeric_limits<double>::denorm_min(), "."), "4.94065645841247E-324");
}

}  // namespace
