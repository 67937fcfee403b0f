// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "calc/float_to_str.h"

#include "calc/format/bit_cast.h"
#include "calc/extended.h"
#include "calc/power_of_ten.h"

#include <array>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

namespace callcost {
namespace {

constexpr int kConversionDigits = 18;
constexpr int kShownDigits = 15;
constexpr int kLargestFixedExponent = 15;
constexpr int kSmallestFixedExponent = -3;

// Digits are copied 16 bytes at a time and the surplus overwritten or cut.
constexpr std::size_t kWordCopy = 16;

constexpr std::uint64_t PowerOfTen(int n)
{
    std::uint64_t power = 1;
    for (int i = 0; i < n; ++i) {
        power *= 10;
    }
    return power;
}

// "00" to "99", for writing two digits a step.
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (std::size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// 16 zeros, for filling up.
constexpr char kZeroChars[kWordCopy + 1] = "0000000000000000";

// The magnitude as 0.d1...dk x 10^exponent, d1 not zero, no trailing zeros.
// A spare zero stands before the digits and zeros after them, so that 16
// characters can be copied from the place of any of the 15.
struct Digits {
    std::array<char, 2 * kWordCopy> chars;
    int count = 0;
    int exponent = 0;

    const char* From(int digit) const { return chars.data() + 1 + digit; }
};

// The e of 2^e <= |x| < 2^(e+1), for a finite non-zero double; a
// subnormal's from its highest set bit, whose place is 2^-1074 for bit 0.
int BinaryExponent(double value)
{
    constexpr int kMantissaBits = 52;
    constexpr int kExponentBias = 1023;
    constexpr int kSubnormalBitZero = -1074;
    const std::uint64_t bits = BitCast<std::uint64_t>(value);
    const auto biased = static_cast<int>((bits >> kMantissaBits) & 0x7FF);
    if (biased != 0) {
        return biased - kExponentBias;
    }
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << kMantissaBits) - 1);
    return 63 - std::countl_zero(fraction) + kSubnormalBitZero;
}

// Floor of e * log10(2) + 1, from the binary exponent e of the magnitude:
// the decimal exponent, or one more or one less than it.
int EstimateDecimalExponent(int binaryExponent)
{
    constexpr int kLog10Of2Times65536 = 19728;
    return ((binaryExponent * kLog10Of2Times65536) >> 16) + 1;  // >> floors
}

[[gnu::always_inline]] inline std::uint64_t ScaledToInteger(Extended magnitude, int decimalExponent)
{
    return ScaleByPowerOfTen(magnitude, kConversionDigits - decimalExponent).RoundedToUnsigned();
}

// 18 significant digits d1...d18 of the magnitude, and N of 0.d1...d18 x 10^N.
[[gnu::always_inline]] inline std::pair<std::uint64_t, int> EighteenDigits(Extended magnitude,
                                                                        int binaryExponent)
{
    constexpr std::uint64_t kUpper = PowerOfTen(kConversionDigits);
    constexpr std::uint64_t kLower = PowerOfTen(kConversionDigits - 1);
    int exponent = EstimateDecimalExponent(binaryExponent);
    std::uint64_t digits = ScaledToInteger(magnitude, exponent);
    if (digits >= kUpper) {
        const Extended tenth = Extended::FromInteger(digits) / Extended::FromInteger(10);
        digits = tenth.RoundedToUnsigned();
        ++exponent;
    } else if (digits < kLower) {
        --exponent;
        digits = ScaledToInteger(magnitude, exponent);
    }
    return {digits, exponent};
}

// The eight decimal digits of value < 10^8, one a byte: the first digit
// in the lowest byte. Two four-digit halves, then two two-digit quarters,
// then single digits, each split made in all lanes at once by a multiply
// and a shift that divide exactly in the lane's range (by 100: 10486 / 2^20
// for below 10^4; by 10: 103 / 2^10 for below 100).
constexpr std::uint64_t EightDigitBytes(std::uint64_t value)
{
    const std::uint64_t halves = value / 10000 | (value % 10000) << 32;
    const std::uint64_t hundreds = (halves * 10486 >> 20) & 0x0000007F0000007F;
    const std::uint64_t quarters = hundreds | (halves - hundreds * 100) << 16;
    const std::uint64_t tens = (quarters * 103 >> 10) & 0x000F000F000F000F;
    return tens | (quarters - tens * 10) << 8;
}

// The byte with the lowest value first in memory, whatever the machine's
// byte order.
void StoreLowestFirst(char* out, std::uint64_t word)
{
    if constexpr (std::endian::native == std::endian::big) {
        std::uint64_t reversed = 0;
        for (int i = 0; i < 8; ++i, word >>= 8) {
            reversed = reversed << 8 | (word & 0xFF);
        }
        word = reversed;
    }
    std::memcpy(out, &word, 8);
}

constexpr std::uint64_t kAsciiZeros = 0x3030303030303030;

// Writes the 15 digits of 10^14 <= value < 10^15 after a spare zero, and
// returns how many of them are left when trailing zeros are dropped. The
// zeros are counted in the digit bytes, not read back from memory.
int WriteFifteenDigits(char* out, std::uint64_t value)
{
    const std::uint64_t first = EightDigitBytes(value / 100000000);  // the spare zero, seven digits
    const std::uint64_t last = EightDigitBytes(value % 100000000);
    StoreLowestFirst(out, first + kAsciiZeros);
    StoreLowestFirst(out + 8, last + kAsciiZeros);
    if (last != 0) {
        return kShownDigits - std::countl_zero(last) / 8;
    }
    return 7 - std::countl_zero(first) / 8;
}

// Cut to 15 digits, rounding half up on the 16th, trailing zeros dropped.
Digits ShownDigits(std::uint64_t eighteen, int exponent)
{
    constexpr std::uint64_t kCut = PowerOfTen(kConversionDigits - kShownDigits);
    std::uint64_t kept = eighteen / kCut;
    if ((eighteen / (kCut / 10)) % 10 >= 5) {
        ++kept;
    }
    Digits digits;
    digits.exponent = exponent;
    std::memcpy(digits.chars.data() + kWordCopy, kZeroChars, kWordCopy);
    if (kept == PowerOfTen(kShownDigits)) {
        std::memcpy(digits.chars.data(), "0100000000000000", kWordCopy);
        digits.count = 1;
        ++digits.exponent;
        return digits;
    }
    digits.count = WriteFifteenDigits(digits.chars.data(), kept);
    return digits;
}

// Writes 16 characters from `from` and keeps `count` of them.
char* PutDigits(char* out, const char* from, int count)
{
    std::memcpy(out, from, kWordCopy);
    return out + count;
}

char* PutSeparator(char* out, std::string_view separator)
{
    for (const char byte : separator) {
        *out++ = byte;
    }
    return out;
}

// 1 to 999 without leading zeros.
char* PutExponent(char* out, int value)
{
    const auto pair = [](int n) { return &kDigitPairs[2 * static_cast<std::size_t>(n)]; };
    if (value >= 100) {
        *out++ = static_cast<char>('0' + value / 100);
        std::memcpy(out, pair(value % 100), 2);
        return out + 2;
    }
    if (value >= 10) {
        std::memcpy(out, pair(value), 2);
        return out + 2;
    }
    *out++ = static_cast<char>('0' + value);
    return out;
}

char* PutScientific(char* out, const Digits& digits, std::string_view separator)
{
    *out++ = *digits.From(0);
    if (digits.count > 1) {
        out = PutSeparator(out, separator);
        out = PutDigits(out, digits.From(1), digits.count - 1);
    }
    *out++ = 'E';
    const int exponent = digits.exponent - 1;
    if (exponent < 0) {
        *out++ = '-';
    }
    return PutExponent(out, exponent < 0 ? -exponent : exponent);
}

char* PutFixed(char* out, const Digits& digits, std::string_view separator)
{
    if (digits.exponent <= 0) {
        *out++ = '0';
        out = PutSeparator(out, separator);
        out = PutDigits(out, kZeroChars, -digits.exponent);
        return PutDigits(out, digits.From(0), digits.count);
    }
    // The zeros that fill up the whole part are the 15 digits' own
    // trailing zeros.
    out = PutDigits(out, digits.From(0), digits.exponent);
    if (digits.count > digits.exponent) {
        out = PutSeparator(out, separator);
        out = PutDigits(out, digits.From(digits.exponent), digits.count - digits.exponent);
    }
    return out;
}

}  // namespace

char* WriteFloatText(char* out, double value, const Utf8Bytes& separator)
{
    assert(std::isfinite(value));
    if (value == 0.0) {
        *out = '0';
        return out + 1;
    }
    const Extended magnitude = Extended::FromDouble(value).Magnitude();
    const auto [eighteen, exponent] = EighteenDigits(magnitude, BinaryExponent(value));
    const Digits digits = ShownDigits(eighteen, exponent);
    if (value < 0) {
        *out++ = '-';
    }
    if (digits.exponent > kLargestFixedExponent || digits.exponent < kSmallestFixedExponent) {
        return PutScientific(out, digits, separator.View());
    }
    return PutFixed(out, digits, separator.View());
}

std::string FloatToStr(double value, DecimalSeparator separator)
{
    std::array<char, kFloatTextRoom> text;
    const char* end = WriteFloatText(text.data(), value, EncodeUtf8(separator));
    return std::string(text.data(), static_cast<std::size_t>(end - text.data()));
}

}  // namespace callcost
