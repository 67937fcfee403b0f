// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// generate_texts: writes lines "DURATION<TAB>DAY" for callcost-cli --batch
// that reach the edges of reading and writing numbers, so that builds for
// different machines can be compared by their answers to the same lines.
//
// Usage: generate_texts [COUNT]    COUNT lines (default 1000000) on stdout
//
// The lines are the same on every run and every machine: a fixed seed and
// the tests' portable random source. The decimal separator of the valid
// texts is ".".
//
// No line holds a carriage return or a Ctrl-Z: a Windows program reading
// standard input as text would drop the one and stop at the other.

#include "tests/support/random.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

namespace {

constexpr std::uint64_t kSeed = 0x63616c6c636f7374;  // "callcost"
constexpr std::size_t kDefaultCount = 1000000;
constexpr std::size_t kChunkSize = 1 << 16;

using callcost::test::Random;

bool OneIn(Random& random, std::uint64_t n) { return random.Below(n) == 0; }

std::size_t Count(Random& random, std::size_t low, std::size_t high)
{
    return low + static_cast<std::size_t>(random.Below(high - low + 1));
}

std::string Digits(Random& random, std::size_t count)
{
    std::string digits;
    for (std::size_t i = 0; i < count; ++i) {
        digits += static_cast<char>('0' + random.Below(10));
    }
    return digits;
}

// A run of digits that does not start with 0, unless it is "0" itself.
std::string Number(Random& random, std::size_t count)
{
    std::string digits = Digits(random, count);
    if (count > 1 && digits[0] == '0') {
        digits[0] = static_cast<char>('1' + random.Below(9));
    }
    return digits;
}

std::string Exponent(Random& random, int value)
{
    std::string text = OneIn(random, 2) ? "E" : "e";
    if (value < 0) {
        text += '-';
    } else if (OneIn(random, 3)) {
        text += '+';
    }
    if (OneIn(random, 40)) {
        return text;  // no digits: the exponent counts as 0
    }
    if (OneIn(random, 8)) {
        text.append(Count(random, 1, 20), '0');
    }
    return text + std::to_string(value < 0 ? -value : value);
}

// Spaces around a number and a sign before it, now and then a wrong one.
std::string Decorated(Random& random, std::string number)
{
    static constexpr std::string_view kSigns[] = {"", "", "", "", "-", "-", "+"};
    static constexpr std::string_view kWrongSigns[] = {"--", "+-", "-+", "- "};
    std::string text(OneIn(random, 5) ? Count(random, 1, 3) : 0, ' ');
    text += OneIn(random, 25) ? random.Pick(kWrongSigns) : random.Pick(kSigns);
    text += number;
    text.append(OneIn(random, 6) ? Count(random, 1, 3) : 0, ' ');
    return text;
}

// --- durations ---

// What people type: "10", "12.5", ".5", "5.", "0".
std::string TypedNumber(Random& random)
{
    std::string text = Number(random, Count(random, 0, 4));
    if (text.empty() || OneIn(random, 2)) {
        text += '.';
        text += Digits(random, Count(random, 0, 4));
    }
    return Decorated(random, text);
}

// More digits than an extended value holds, the point anywhere among them.
std::string LongDigitRun(Random& random)
{
    std::string digits = OneIn(random, 5) ? std::string(Count(random, 1, 10), '0') : "";
    digits += Number(random, Count(random, 15, 60));
    if (OneIn(random, 3)) {
        digits.insert(random.Below(digits.size() + 1), 1, '.');
    }
    if (OneIn(random, 3)) {
        digits += Exponent(random, random.Between(-40, 40));
    }
    return Decorated(random, digits);
}

// Digit strings near the length where accumulating them overflows the
// extended range, whatever exponent follows.
std::string HugeDigitRun(Random& random)
{
    std::string digits = OneIn(random, 4) ? std::string(Count(random, 1, 100), '0') : "";
    const std::size_t length = Count(random, 4900, 4960);
    digits += Number(random, 1);
    digits += OneIn(random, 4) ? std::string(length - 1, '0') : Digits(random, length - 1);
    if (OneIn(random, 2)) {
        digits.insert(Count(random, 1, digits.size()), 1, '.');
    }
    if (OneIn(random, 3)) {
        digits += Exponent(random, -random.Between(0, 4999));
    }
    return Decorated(random, digits);
}

// Exponents around the ends of the double and extended ranges, and around
// 500, where reading the exponent's digits stops.
std::string NearLimitExponent(Random& random)
{
    static constexpr int kEdges[] = {0,    15,   16,   18,   19,   20,   292,  307,  308,  309,  323, 324,
                                     325,  499,  500,  501,  4931, 4932, 4933, 4950, 4951, 4952, 4966, 5000};
    std::string text = Number(random, Count(random, 0, 3));
    if (text.empty() || OneIn(random, 2)) {
        // Many digits after the point push a small exponent further down.
        const std::size_t fraction = OneIn(random, 10) ? Count(random, 50, 250)
                                                      : Count(random, 0, 17);
        text += '.';
        text += Digits(random, fraction);
    }
    const int edge = random.Pick(kEdges) + random.Between(-3, 3);
    text += Exponent(random, OneIn(random, 2) ? -edge : edge);
    return Decorated(random, text);
}

// The leading digits d1d2d3... of a value d1.d2d3... x 10^exponent.
struct Magnitude {
    std::string_view digits;
    int exponent;
    bool anyScale;  // true: any power of ten; false: only this one
};

constexpr Magnitude kMagnitudes[] = {
    {"1797693134862315708145274", 308, false},    // the largest double, 2^1024 - 2^971
    {"1797693134862315807937289", 308, false},    // where storing overflows, 2^1024 - 2^970
    {"1189731495357231765021263", 4932, false},   // the largest extended, 2^16384 - 2^16320
    {"1189731495357231765053511", 4932, false},   // where reading overflows, 2^16384 - 2^16319
    {"2225073858507201383090232", -308, false},   // the smallest normal double, 2^-1022
    {"4940656458412465441765687", -324, false},   // the smallest denormal double, 2^-1074
    {"2470328229206232720882843", -324, false},   // half of it, 2^-1075
    {"3362103143112093506262677", -4932, false},  // the smallest normal extended, 2^-16382
    {"3645199531882474602528405", -4951, false},  // the smallest denormal extended, 2^-16445
    {"1844674407370955161600000", 19, false},     // 2^64, past the exact integers of an extended
    {"6666666666666666666666667", 0, true},       // amounts near powers of ten at 0.15 a minute
    {"8333333333333333333333333", 0, true},       // and at the reduced 0.12
    {"9999999999999999999999999", 0, true},       // where 15 digits round up to a power of ten
};

// A prefix of a magnitude's digits, its last digit sometimes one off, the
// point at any place and the exponent moved to match.
std::string NearMagnitude(Random& random)
{
    const Magnitude& magnitude = random.Pick(kMagnitudes);
    std::string digits(magnitude.digits.substr(0, Count(random, 1, magnitude.digits.size())));
    char& last = digits.back();
    if (OneIn(random, 3) && last > '0' && digits.size() > 1) {
        --last;
    } else if (OneIn(random, 3) && last < '9') {
        ++last;
    }
    const int exponent = magnitude.anyScale ? random.Between(-22, 22) : magnitude.exponent;
    const std::size_t point = Count(random, 1, digits.size());
    const int shifted = exponent - static_cast<int>(point - 1);
    std::string text = digits.substr(0, point);
    if (point < digits.size()) {
        text += '.';
        text += digits.substr(point);
    }
    if (shifted != 0 || OneIn(random, 2)) {
        text += Exponent(random, shifted);
    }
    return Decorated(random, text);
}

// Near misses of a number; '#' stands for a run of digits.
std::string OddShape(Random& random)
{
    static constexpr std::string_view kShapes[] = {
        // a wrong separator, sign or space
        "#,#", "#,", ",#", "#.#.#", "# #", "# .#", "#-", "--#", "+-#", "- #", "#_#", "#\xc2\xa0",
        // an exponent with no number before it, a fraction, a space, a second sign
        "e#", "E", "#e#.#", "#e #", "#e+-#", "#e#e#", "#E#%",
        // valid after all: empty exponents, the separator alone or with a sign
        "#e", "#e+", "#E-", ".e#", "#.e", "#.#e-#", "0#", "+.", "-.", ".",
        // numbers written in other ways
        "0x#", "$#", "x#", "#h", "#a", "inf", "nan", "Infinity", "NaN", "\xd9\xa3", "#\xd0\x9a",
        // no number at all
        "+", "-", " ", ""};
    std::string text;
    for (const char c : random.Pick(kShapes)) {
        if (c == '#') {
            text += Number(random, Count(random, 1, 6));
        } else {
            text += c;
        }
    }
    return text;
}

// Anything: digits, number characters, controls, stray and Cyrillic bytes.
std::string Garbage(Random& random)
{
    static constexpr std::string_view kPieces[] = {
        "0", "1", "5", "6", "7", "9", "e", "E", "x", "X", "$", "+", "-", ".", ",", " ", "a", "f", "F",
        std::string_view("\0", 1), "\x01", "\x1b", "\x7f", "\x80", "\xff", "\xd0\x94", "\xd1\x80"};
    std::string text;
    const std::size_t length = Count(random, 0, 12);
    for (std::size_t i = 0; i < length; ++i) {
        text += random.Pick(kPieces);
    }
    return text;
}

// --- day numbers ---

std::string PlainDay(Random& random)
{
    static constexpr std::string_view kDays[] = {"1", "2", "3", "4", "5", "6", "6", "7", "7", "0", "8", "9"};
    return std::string(random.Pick(kDays));
}

// Spaces before, a sign, leading zeros: " +006".
std::string DecoratedDay(Random& random)
{
    static constexpr std::string_view kSigns[] = {"", "+", "-"};
    std::string text(Count(random, 0, 3), ' ');
    text += random.Pick(kSigns);
    text.append(Count(random, 0, 10), '0');
    return text + Digits(random, 1);
}

// "$6", "0X7", "-$FFFFFFFA", 32-bit patterns and one digit too many.
std::string HexDay(Random& random)
{
    static constexpr std::string_view kPrefixes[] = {"$", "x", "X", "0x", "0X"};
    static constexpr std::string_view kPatterns[] = {
        "6", "7", "FFFFFFFF", "FFFFFFFA", "fffffff9", "80000000", "7FFFFFFF", "100000006", "00000006"};
    static constexpr std::string_view kHexDigits = "0123456789abcdefABCDEF";
    static constexpr std::string_view kSigns[] = {"", "", "+", "-"};
    std::string text(OneIn(random, 4) ? Count(random, 1, 2) : 0, ' ');
    text += random.Pick(kSigns);
    text += random.Pick(kPrefixes);
    text.append(OneIn(random, 4) ? Count(random, 1, 4) : 0, '0');
    if (OneIn(random, 2)) {
        return text + std::string(random.Pick(kPatterns));
    }
    const std::size_t length = Count(random, 1, 9);
    for (std::size_t i = 0; i < length; ++i) {
        text += kHexDigits[random.Below(kHexDigits.size())];
    }
    return text;
}

// Around the ends of the 32-bit range, and past 2^32, where a wrapped
// reading would find 6 again.
std::string DecimalLimitDay(Random& random)
{
    static constexpr std::string_view kLimits[] = {"2147483647", "2147483648", "2147483649",
                                                   "2147483654", "4294967296", "4294967302",
                                                   "4294967303", "9999999999", "18446744073709551622"};
    static constexpr std::string_view kSigns[] = {"", "+", "-"};
    std::string text(random.Pick(kSigns));
    if (OneIn(random, 4)) {
        text.append(Count(random, 1, 20), '0');
    }
    if (OneIn(random, 3)) {
        return text + Number(random, Count(random, 10, 25));
    }
    return text + std::string(random.Pick(kLimits));
}

// Empty, a sign or prefix alone, spaces after, fractions, a second tab.
std::string MalformedDay(Random& random)
{
    static constexpr std::string_view kDays[] = {
        "", " ", "+", "-", "$", "x", "X", "0x", "0X", "6 ", " 6 ", "6.0", "6,0", "6e0", "6a",
        "6\t7", "7\t", "$-6", "-$-6", "0x$6", "$0x6", "x$6", "++6", "+-6", "$G", "0xG", "$ 6",
        "0 x6", "0x 6", "\xd9\xa6", std::string_view("\0" "6", 2)};
    return std::string(random.Pick(kDays));
}

// --- lines ---

using Maker = std::string (*)(Random&);
struct Weighted {
    std::size_t weight;
    Maker make;
};

// How often each kind comes, relative to the others. The huge digit runs
// are rare, since each is some 5000 bytes.
constexpr Weighted kDurationMakers[] = {{2000, TypedNumber},       {1200, LongDigitRun},  {5, HugeDigitRun},
                                        {1800, NearLimitExponent}, {2200, NearMagnitude}, {1000, OddShape},
                                        {800, Garbage}};
constexpr Weighted kDayMakers[] = {{4000, PlainDay},        {1500, DecoratedDay}, {2000, HexDay},
                                   {1000, DecimalLimitDay}, {1000, MalformedDay}, {500, Garbage}};

constexpr std::size_t TotalWeight(std::span<const Weighted> makers)
{
    std::size_t total = 0;
    for (const Weighted& maker : makers) {
        total += maker.weight;
    }
    return total;
}

std::string Make(Random& random, std::span<const Weighted> makers)
{
    std::size_t ticket = random.Below(TotalWeight(makers));
    for (const Weighted& maker : makers) {
        if (ticket < maker.weight) {
            return maker.make(random);
        }
        ticket -= maker.weight;
    }
    return {};
}

// The duration and, on almost every line, a tab and the day.
void AppendLine(std::string& out, Random& random)
{
    out += Make(random, kDurationMakers);
    if (!OneIn(random, 100)) {
        out += '\t';
        out += Make(random, kDayMakers);
    }
    out += '\n';
}

std::size_t CountArgument(int argc, char** argv)
{
    if (argc == 1) {
        return kDefaultCount;
    }
    char* end = nullptr;
    const unsigned long long count = argc == 2 ? std::strtoull(argv[1], &end, 10) : 0;
    return end != nullptr && end != argv[1] && *end == '\0' ? static_cast<std::size_t>(count) : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::size_t count = CountArgument(argc, argv);
    if (count == 0) {
        std::fputs("Usage: generate_texts [COUNT]\n", stderr);
        return 2;
    }
    Random random(kSeed);
    std::string out;
    for (std::size_t line = 0; line < count; ++line) {
        AppendLine(out, random);
        if (out.size() >= kChunkSize || line + 1 == count) {
            if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size()) {
                std::perror("generate_texts");
                return 1;
            }
            out.clear();
        }
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
