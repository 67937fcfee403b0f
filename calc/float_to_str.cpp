// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "float_to_str.h"

#include "bit_cast.h"
#include "extended.h"
#include "power_of_ten.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace callcost {
namespace {

constexpr int kConversionDigits = 18;
constexpr int kShownDigits = 15;
constexpr int kLargestFixedExponent = 15;
constexpr int kSmallestFixedExponent = -3;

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

// The magnitude as 0.d1...dk x 10^exponent, d1 not zero, no trailing zeros.
struct Digits {
    std::array<char, kShownDigits> chars{};
    int count = 0;
    int exponent = 0;
};

// The e of 2^e <= |x| < 2^(e+1), for a finite non-zero double.
int BinaryExponent(double value)
{
    constexpr int kMantissaBits = 52;
    constexpr int kExponentBias = 1023;
    const auto biased = static_cast<int>((BitCast<std::uint64_t>(value) >> kMantissaBits) & 0x7FF);
    return biased != 0 ? biased - kExponentBias : std::ilogb(value);
}

// Floor of e * log10(2) + 1, from the binary exponent e of the magnitude:
// the decimal exponent, or one more or one less than it.
int EstimateDecimalExponent(int binaryExponent)
{
    constexpr int kLog10Of2Times65536 = 19728;
    return ((binaryExponent * kLog10Of2Times65536) >> 16) + 1;  // >> floors
}

std::uint64_t ScaledToInteger(Extended magnitude, int decimalExponent)
{
    return ScaleByPowerOfTen(magnitude, kConversionDigits - decimalExponent)
        .RoundedToInteger()
        .ToUnsigned();
}

// 18 significant digits d1...d18 of the magnitude, and N of 0.d1...d18 x 10^N.
std::pair<std::uint64_t, int> EighteenDigits(Extended magnitude, int binaryExponent)
{
    constexpr std::uint64_t kUpper = PowerOfTen(kConversionDigits);
    constexpr std::uint64_t kLower = PowerOfTen(kConversionDigits - 1);
    int exponent = EstimateDecimalExponent(binaryExponent);
    std::uint64_t digits = ScaledToInteger(magnitude, exponent);
    if (digits >= kUpper) {
        const Extended tenth = Extended::FromInteger(digits) / Extended::FromInteger(10);
        digits = tenth.RoundedToInteger().ToUnsigned();
        ++exponent;
    } else if (digits < kLower) {
        --exponent;
        digits = ScaledToInteger(magnitude, exponent);
    }
    return {digits, exponent};
}

// Writes the 15 digits of 10^14 <= value < 10^15: four groups that do not
// wait on each other, instead of one chain of fifteen divisions.
void WriteFifteenDigits(char* out, std::uint64_t value)
{
    const auto writePair = [](char* at, std::uint64_t pair) { std::memcpy(at, &kDigitPairs[static_cast<std::size_t>(2 * pair)], 2); };
    const auto writeFour = [&](char* at, std::uint64_t four) {
        writePair(at, four / 100);
        writePair(at + 2, four % 100);
    };
    const std::uint64_t high = value / 100000000;  // seven digits
    const std::uint64_t low = value % 100000000;   // eight digits
    writeFour(out + 11, low % 10000);
    writeFour(out + 7, low / 10000);
    writeFour(out + 3, high % 10000);
    const std::uint64_t top = high / 10000;  // three digits
    out[0] = static_cast<char>('0' + top / 100);
    writePair(out + 1, top % 100);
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
    if (kept == PowerOfTen(kShownDigits)) {
        digits.chars[0] = '1';
        digits.count = 1;
        ++digits.exponent;
        return digits;
    }
    WriteFifteenDigits(digits.chars.data(), kept);
    digits.count = kShownDigits;
    while (digits.chars[static_cast<std::size_t>(digits.count - 1)] == '0') {
        --digits.count;
    }
    return digits;
}

// The amount being written, in a buffer that holds the longest: a sign,
// fifteen digits and up to three zeros, a separator of up to four bytes,
// "E-" and three exponent digits.
class AmountText {
public:
    explicit AmountText(DecimalSeparator separator) : separator_(separator) {}

    void Add(char c) { bytes_[size_++] = c; }
    void AddZeros(int count) { Add('0', count); }
    void AddSeparator() { Add(separator_.View().data(), separator_.View().size()); }
    void AddDigits(const Digits& digits, int from, int to)
    {
        Add(digits.chars.data() + from, static_cast<std::size_t>(to - from));
    }
    void AddNumber(int value)
    {
        std::array<char, 8> reversed{};
        std::size_t count = 0;
        do {
            reversed[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0);
        while (count != 0) {
            Add(reversed[--count]);
        }
    }

    std::string String() const { return std::string(bytes_.data(), size_); }

private:
    void Add(const char* from, std::size_t count)
    {
        std::memcpy(bytes_.data() + size_, from, count);
        size_ += count;
    }
    void Add(char c, int count)
    {
        std::fill_n(bytes_.data() + size_, count, c);
        size_ += static_cast<std::size_t>(count);
    }

    std::array<char, 32> bytes_{};
    std::size_t size_ = 0;
    EncodedSeparator separator_;
};

void AddScientific(AmountText& out, const Digits& digits)
{
    out.AddDigits(digits, 0, 1);
    if (digits.count > 1) {
        out.AddSeparator();
        out.AddDigits(digits, 1, digits.count);
    }
    out.Add('E');
    const int exponent = digits.exponent - 1;
    if (exponent < 0) {
        out.Add('-');
    }
    out.AddNumber(exponent < 0 ? -exponent : exponent);
}

void AddFixed(AmountText& out, const Digits& digits)
{
    if (digits.exponent <= 0) {
        out.Add('0');
        out.AddSeparator();
        out.AddZeros(-digits.exponent);
        out.AddDigits(digits, 0, digits.count);
        return;
    }
    const int whole = std::min(digits.exponent, digits.count);
    out.AddDigits(digits, 0, whole);
    out.AddZeros(digits.exponent - whole);
    if (digits.count > whole) {
        out.AddSeparator();
        out.AddDigits(digits, whole, digits.count);
    }
}

}  // namespace

std::string FloatToStr(double value, DecimalSeparator separator)
{
    assert(std::isfinite(value));
    if (value == 0.0) {
        return "0";
    }
    const Extended magnitude = Extended::FromDouble(value).Magnitude();
    const auto [eighteen, exponent] = EighteenDigits(magnitude, BinaryExponent(value));
    const Digits digits = ShownDigits(eighteen, exponent);

    AmountText out(separator);
    if (value < 0) {
        out.Add('-');
    }
    if (digits.exponent > kLargestFixedExponent || digits.exponent < kSmallestFixedExponent) {
        AddScientific(out, digits);
    } else {
        AddFixed(out, digits);
    }
    return out.String();
}

}  // namespace callcost
