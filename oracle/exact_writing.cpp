// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// Writing the amount in general format.

#include "oracle/exact_model.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace oracle {

using namespace callcost::extended_format;

namespace {

constexpr int kConversionDigits = 18;
constexpr std::size_t kShownDigits = 15;
constexpr int kLargestFixedExponent = 15;
constexpr int kSmallestFixedExponent = -3;

// The value 0.digits x 10^exponent.
struct DecimalDigits {
    std::string digits;
    int exponent = 0;
};

std::int64_t FloorDivide(std::int64_t a, std::int64_t b)
{
    const std::int64_t quotient = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? quotient - 1 : quotient;
}

// The e of 2^e <= |x| < 2^(e+1), for a finite non-zero x: the exponent of
// the significand's last bit (a denormal's is the smallest normal's) plus
// the place of its highest set bit.
std::int64_t BinaryExponent(const ExtendedBits& x)
{
    const std::int64_t biased = BiasedExponent(x) == 0 ? 1 : BiasedExponent(x);
    return biased - kBiasToLastBit + static_cast<std::int64_t>(std::bit_width(x.significand)) - 1;
}

int EstimateDecimalExponent(const ExtendedBits& magnitude)
{
    return static_cast<int>(FloorDivide(BinaryExponent(magnitude) * 19728, 65536) + 1);
}

ExtendedBits ScaledToInteger(const ExtendedBits& magnitude, int decimalExponent)
{
    return RoundToInteger(ScaleByPowerOfTen(magnitude, kConversionDigits - decimalExponent));
}

// Eighteen digits and N, after the estimate's two corrections.
DecimalDigits EighteenDigits(const ExtendedBits& magnitude)
{
    // 10^18 and 10^17. Every integer here is below 10^19, so below 2^64.
    constexpr std::uint64_t kUpper = 1000000000000000000;
    constexpr std::uint64_t kLower = kUpper / 10;
    static const ExtendedBits ten = ExtendedFromInteger(10);

    int exponent = EstimateDecimalExponent(magnitude);
    ExtendedBits integer = ScaledToInteger(magnitude, exponent);
    const std::uint64_t first = UnsignedOf(integer);
    if (first >= kUpper) {
        integer = RoundToInteger(Divide(integer, ten));
        ++exponent;
    } else if (first < kLower) {
        --exponent;
        integer = ScaledToInteger(magnitude, exponent);
    }
    DecimalDigits result{std::to_string(UnsignedOf(integer)), exponent};
    // Only a value within about 1e-18 of a power of ten could round past the
    // corrections, and no double is that close to one it is not equal to.
    if (result.digits.size() != static_cast<std::size_t>(kConversionDigits)) {
        throw std::logic_error("EighteenDigits: the corrections left " + std::to_string(result.digits.size()) +
                               " digits");
    }
    return result;
}

// Fifteen digits, the 16th rounding half up; trailing zeros dropped.
DecimalDigits CutToShownDigits(const DecimalDigits& full)
{
    DecimalDigits shown{full.digits.substr(0, kShownDigits), full.exponent};
    if (full.digits[kShownDigits] >= '5') {
        std::size_t i = shown.digits.size();
        while (i > 0 && shown.digits[i - 1] == '9') {
            shown.digits[--i] = '0';
        }
        if (i == 0) {
            shown.digits = "1";
            ++shown.exponent;
        } else {
            ++shown.digits[i - 1];
        }
    }
    shown.digits.erase(shown.digits.find_last_not_of('0') + 1);
    return shown;
}

std::string Scientific(const DecimalDigits& shown, std::string_view separator)
{
    std::string text(1, shown.digits[0]);
    if (shown.digits.size() > 1) {
        text += separator;
        text.append(shown.digits, 1);
    }
    const int exponent = shown.exponent - 1;
    text += 'E';
    if (exponent < 0) {
        text += '-';
    }
    text += std::to_string(exponent < 0 ? -exponent : exponent);
    return text;
}

std::string FixedWithIntegerPart(const DecimalDigits& shown, std::string_view separator)
{
    const auto wholeDigits = static_cast<std::size_t>(shown.exponent);
    std::string text = shown.digits.substr(0, wholeDigits);
    text.append(wholeDigits - text.size(), '0');
    if (shown.digits.size() > wholeDigits) {
        text += separator;
        text.append(shown.digits, wholeDigits);
    }
    return text;
}

std::string FixedBelowOne(const DecimalDigits& shown, std::string_view separator)
{
    std::string text = "0";
    text += separator;
    text.append(static_cast<std::size_t>(-shown.exponent), '0');
    return text + shown.digits;
}

}  // namespace

std::string ModelWriteAmount(double value, std::string_view separator)
{
    const ExtendedBits extended = ExtendedFromDouble(value);
    if (IsInfinite(extended)) {
        throw std::logic_error("ModelWriteAmount: amounts are finite");
    }
    if (IsZero(extended)) {
        return "0";
    }
    const ExtendedBits magnitude = Magnitude(extended);
    const DecimalDigits shown = CutToShownDigits(EighteenDigits(magnitude));

    std::string text = IsNegative(extended) ? "-" : "";
    if (shown.exponent > kLargestFixedExponent || shown.exponent < kSmallestFixedExponent) {
        return text + Scientific(shown, separator);
    }
    if (shown.exponent >= 1) {
        return text + FixedWithIntegerPart(shown, separator);
    }
    return text + FixedBelowOne(shown, separator);
}

}  // namespace oracle
