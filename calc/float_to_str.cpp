#include "float_to_str.h"

#include "extended.h"
#include "power_of_ten.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>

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

// The magnitude as 0.d1...dk x 10^exponent, d1 not zero, no trailing zeros.
struct Digits {
    std::array<char, kShownDigits> chars{};
    int count = 0;
    int exponent = 0;
};

// Floor of e * log10(2) + 1, from the binary exponent e of the magnitude:
// the decimal exponent, or one more than it.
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
std::pair<std::uint64_t, int> EighteenDigits(Extended magnitude)
{
    constexpr std::uint64_t kUpper = PowerOfTen(kConversionDigits);
    constexpr std::uint64_t kLower = PowerOfTen(kConversionDigits - 1);
    int exponent = EstimateDecimalExponent(magnitude.BinaryExponent());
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
    for (auto it = digits.chars.rbegin(); it != digits.chars.rend(); ++it, kept /= 10) {
        *it = static_cast<char>('0' + kept % 10);
    }
    digits.count = kShownDigits;
    while (digits.chars[static_cast<std::size_t>(digits.count - 1)] == '0') {
        --digits.count;
    }
    return digits;
}

void AppendDigits(std::string& out, const Digits& digits, int from, int to)
{
    out.append(digits.chars.data() + from, static_cast<std::size_t>(to - from));
}

void AppendScientific(std::string& out, const Digits& digits, DecimalSeparator separator)
{
    AppendDigits(out, digits, 0, 1);
    if (digits.count > 1) {
        AppendDecimalSeparator(out, separator);
        AppendDigits(out, digits, 1, digits.count);
    }
    out += 'E';
    const int exponent = digits.exponent - 1;
    if (exponent < 0) {
        out += '-';
    }
    out += std::to_string(exponent < 0 ? -exponent : exponent);
}

void AppendFixed(std::string& out, const Digits& digits, DecimalSeparator separator)
{
    if (digits.exponent <= 0) {
        out += '0';
        AppendDecimalSeparator(out, separator);
        out.append(static_cast<std::size_t>(-digits.exponent), '0');
        AppendDigits(out, digits, 0, digits.count);
        return;
    }
    const int whole = std::min(digits.exponent, digits.count);
    AppendDigits(out, digits, 0, whole);
    out.append(static_cast<std::size_t>(digits.exponent - whole), '0');
    if (digits.count > whole) {
        AppendDecimalSeparator(out, separator);
        AppendDigits(out, digits, whole, digits.count);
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
    const auto [eighteen, exponent] = EighteenDigits(magnitude);
    const Digits digits = ShownDigits(eighteen, exponent);

    std::string out;
    out.reserve(32);
    if (value < 0) {
        out += '-';
    }
    if (digits.exponent > kLargestFixedExponent || digits.exponent < kSmallestFixedExponent) {
        AppendScientific(out, digits, separator);
    } else {
        AppendFixed(out, digits, separator);
    }
    return out;
}

}  // namespace callcost
