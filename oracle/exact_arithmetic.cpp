// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// The model's exact values and their rounding to the extended format and
// to double, and the operations on extended values built on them.

#include "oracle/exact_value.h"

#include "calc/format/bit_cast.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <stdexcept>
#include <utility>

namespace oracle {

using namespace callcost::extended_format;

std::size_t BitLength(const BigInteger& value)
{
    return value.is_zero() ? 0 : static_cast<std::size_t>(boost::multiprecision::msb(value)) + 1;
}

bool AnyBitBelow(const BigInteger& value, std::size_t index)
{
    return !value.is_zero() && boost::multiprecision::lsb(value) < index;
}

namespace {

// The model's own invariants; a broken one is a fault of the model, and it
// must stop the test in every build type.
void Require(bool condition, const char* what)
{
    if (!condition) {
        throw std::logic_error(what);
    }
}

std::uint64_t ToUint64(const BigInteger& value)
{
    Require(BitLength(value) <= 64, "ToUint64: value does not fit");
    return value.convert_to<std::uint64_t>();
}


// A binary floating-point format as far as rounding is concerned.
struct Format {
    int precision;                 // significand bits
    std::int64_t lowestBit;        // exponent of the smallest unit, 2^lowestBit
    std::int64_t overflowAtPower;  // a rounded magnitude of 2^this is infinite
};

// The extended format's smallest unit is the last bit of a denormal, whose
// biased exponent counts as 1; the first power of two that overflows is
// that of infinity's biased exponent.
constexpr Format kExtendedFormat{kSignificandBits, 1 - kBiasToLastBit, kInfiniteExponent - kExponentBias};
constexpr Format kDoubleFormat{53, -1074, 1024};
// Rounding to an integer: units of 2^0, and wide enough for every integer
// an extended value holds.
constexpr Format kIntegerFormat{kSignificandBits, 0, kExtendedFormat.overflowAtPower};

constexpr std::int64_t kDoubleBiasToLastBit = 1023 + 52;
constexpr std::uint64_t kDoubleHiddenBit = std::uint64_t{1} << 52;

// The rounded value: (-1)^negative x significand x 2^exponent, with
// significand below 2^precision, or infinity.
struct Rounded {
    bool negative = false;
    bool infinite = false;
    std::uint64_t significand = 0;
    std::int64_t exponent = 0;
};

std::uint64_t AllOnes(int bits)
{
    return bits == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
}

// Round to nearest, ties to even. The last kept bit is as low as the
// precision allows, but never below the format's smallest unit: that floor
// is what makes underflow gradual.
Rounded RoundToFormat(const ExactValue& value, const Format& format)
{
    Rounded rounded{value.negative, false, 0, format.lowestBit};
    if (value.magnitude.is_zero()) {
        Require(!value.belowLastBit, "RoundToFormat: a sticky bit under zero");
        return rounded;
    }
    const auto length = static_cast<std::int64_t>(BitLength(value.magnitude));
    const std::int64_t leadingBit = value.exponent + length - 1;
    rounded.exponent = std::max(leadingBit - (format.precision - 1), format.lowestBit);
    if (rounded.exponent <= value.exponent) {
        // Nothing is dropped, so the sticky bit would be lost.
        Require(!value.belowLastBit, "RoundToFormat: a sticky bit with no bits dropped");
        rounded.significand = ToUint64(value.magnitude << (value.exponent - rounded.exponent));
    } else {
        const auto dropped = static_cast<std::size_t>(rounded.exponent - value.exponent);
        rounded.significand = ToUint64(value.magnitude >> dropped);
        const bool halfBit = boost::multiprecision::bit_test(value.magnitude, static_cast<unsigned>(dropped - 1));
        const bool bitsBelowHalf = AnyBitBelow(value.magnitude, dropped - 1) || value.belowLastBit;
        const bool odd = (rounded.significand & 1u) != 0;
        if (halfBit && (bitsBelowHalf || odd)) {
            if (rounded.significand == AllOnes(format.precision)) {
                rounded.significand = std::uint64_t{1} << (format.precision - 1);
                ++rounded.exponent;
            } else {
                ++rounded.significand;
            }
        }
    }
    if (rounded.significand != 0) {
        const std::int64_t roundedLeadingBit =
            rounded.exponent + static_cast<std::int64_t>(std::bit_width(rounded.significand)) - 1;
        rounded.infinite = roundedLeadingBit >= format.overflowAtPower;
    }
    return rounded;
}

ExtendedBits EncodeExtended(const Rounded& rounded)
{
    const std::uint16_t sign = SignOf(rounded.negative);
    if (rounded.infinite) {
        return Infinity(rounded.negative);
    }
    if (rounded.significand < kIntegerBit) {
        // Zero or a denormal: biased exponent 0, last bit at 2^-16445.
        Require(rounded.significand == 0 || rounded.exponent == kExtendedFormat.lowestBit,
                "EncodeExtended: a short significand above the denormals");
        return {sign, rounded.significand};
    }
    const auto biased = static_cast<std::uint16_t>(rounded.exponent + kBiasToLastBit);
    return {static_cast<std::uint16_t>(sign | biased), rounded.significand};
}

std::optional<double> EncodeDouble(const Rounded& rounded)
{
    if (rounded.infinite) {
        return std::nullopt;
    }
    std::uint64_t bits = rounded.negative ? std::uint64_t{1} << 63 : 0;
    if (rounded.significand >= kDoubleHiddenBit) {
        const auto biased = static_cast<std::uint64_t>(rounded.exponent + kDoubleBiasToLastBit);
        bits |= (biased << 52) | (rounded.significand - kDoubleHiddenBit);
    } else {
        bits |= rounded.significand;  // zero or a subnormal
    }
    return callcost::BitCast<double>(bits);
}

ExactValue ExactOfRounded(const Rounded& rounded)
{
    return {rounded.negative, BigInteger(rounded.significand), rounded.exponent, false};
}

// n / d with at least 66 quotient bits, two more than the extended
// significand, so that the remainder only ever acts as a sticky bit.
ExactValue ExactQuotient(bool negative, const BigInteger& numerator, std::int64_t numeratorExponent,
                         std::uint64_t denominator, std::int64_t denominatorExponent)
{
    constexpr std::int64_t kQuotientBits = kExtendedFormat.precision + 2;
    const auto numeratorBits = static_cast<std::int64_t>(BitLength(numerator));
    const auto denominatorBits = static_cast<std::int64_t>(std::bit_width(denominator));
    const std::int64_t shift = std::max<std::int64_t>(0, kQuotientBits - (numeratorBits - denominatorBits));
    BigInteger quotient;
    BigInteger remainder;
    boost::multiprecision::divide_qr(BigInteger(numerator << shift), BigInteger(denominator), quotient, remainder);
    return {negative, std::move(quotient), numeratorExponent - denominatorExponent - shift, !remainder.is_zero()};
}

// The value of an integral extended value.
BigInteger IntegerValue(const ExtendedBits& integer)
{
    const ExactValue exact = ExactOf(integer);
    if (exact.exponent >= 0) {
        return exact.magnitude << exact.exponent;
    }
    const auto fractionBits = static_cast<std::size_t>(-exact.exponent);
    if (AnyBitBelow(exact.magnitude, fractionBits)) {
        throw std::logic_error("IntegerValue: not an integer");
    }
    return exact.magnitude >> fractionBits;
}

}  // namespace

ExtendedBits RoundToExtended(const ExactValue& value)
{
    return EncodeExtended(RoundToFormat(value, kExtendedFormat));
}

ExactValue ExactOf(const ExtendedBits& value)
{
    if (IsInfinite(value)) {
        throw std::logic_error("ExactOf: infinity has no exact value");
    }
    const std::int64_t biased = BiasedExponent(value);
    // A denormal's last bit has the weight of the smallest normal's.
    const std::int64_t lastBit = biased == 0 ? kExtendedFormat.lowestBit : biased - kBiasToLastBit;
    return {IsNegative(value), BigInteger(value.significand), lastBit, false};
}

ExtendedBits ExtendedFromInteger(std::uint64_t value)
{
    return RoundToExtended({false, BigInteger(value), 0, false});
}

ExtendedBits ExtendedFromDouble(double value)
{
    const auto bits = callcost::BitCast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const auto biased = static_cast<std::int64_t>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & (kDoubleHiddenBit - 1);
    if (biased == 0x7FF) {
        if (fraction != 0) {
            throw std::logic_error("ExtendedFromDouble: not a number");
        }
        return Infinity(negative);
    }
    if (biased == 0) {
        return RoundToExtended({negative, BigInteger(fraction), kDoubleFormat.lowestBit, false});
    }
    return RoundToExtended(
        {negative, BigInteger(fraction | kDoubleHiddenBit), biased - kDoubleBiasToLastBit, false});
}

ExtendedBits Negated(const ExtendedBits& value)
{
    return {static_cast<std::uint16_t>(value.signAndExponent ^ kSignBit), value.significand};
}

ExtendedBits Magnitude(const ExtendedBits& value)
{
    return {static_cast<std::uint16_t>(value.signAndExponent & kExponentMask), value.significand};
}

ExtendedBits Multiply(const ExtendedBits& a, const ExtendedBits& b)
{
    const bool negative = IsNegative(a) != IsNegative(b);
    if (IsInfinite(a) || IsInfinite(b)) {
        Require(!IsZero(a) && !IsZero(b), "Multiply: infinity times zero");
        return Infinity(negative);
    }
    const ExactValue x = ExactOf(a);
    const ExactValue y = ExactOf(b);
    return RoundToExtended({negative, x.magnitude * y.magnitude, x.exponent + y.exponent, false});
}

ExtendedBits Divide(const ExtendedBits& a, const ExtendedBits& b)
{
    if (IsZero(b) || IsInfinite(b)) {
        throw std::logic_error("Divide: only finite non-zero divisors occur");
    }
    const bool negative = IsNegative(a) != IsNegative(b);
    if (IsInfinite(a)) {
        return Infinity(negative);
    }
    if (IsZero(a)) {
        return SignedZero(negative);
    }
    const ExactValue x = ExactOf(a);
    const ExactValue y = ExactOf(b);
    return RoundToExtended(ExactQuotient(negative, x.magnitude, x.exponent, ToUint64(y.magnitude), y.exponent));
}

ExtendedBits PlusDigit(const ExtendedBits& value, unsigned digit)
{
    Require(!IsNegative(value), "PlusDigit: the digits' value is never negative");
    if (IsInfinite(value)) {
        return value;
    }
    if (IsZero(value)) {
        return ExtendedFromInteger(digit);
    }
    const ExactValue x = ExactOf(value);
    constexpr std::int64_t kGuardBits = 2;
    if (x.exponent >= 6) {
        // With the last bit at 2^6 or higher, a digit (below 2^4) lies
        // wholly under two guard bits and can only set the sticky bit;
        // writing it out exactly would take as many bits as the exponent.
        return RoundToExtended({false, x.magnitude << kGuardBits, x.exponent - kGuardBits, digit != 0});
    }
    // Both terms brought to the lower of their last-bit exponents, the
    // digit's being 2^0, and added exactly.
    const std::int64_t common = std::min<std::int64_t>(x.exponent, 0);
    const BigInteger sum = (x.magnitude << (x.exponent - common)) + (BigInteger(digit) << -common);
    return RoundToExtended({false, sum, common, false});
}

ExtendedBits TimesTen(const ExtendedBits& value)
{
    static const ExtendedBits ten = ExtendedFromInteger(10);
    return Multiply(value, ten);
}

std::uint64_t UnsignedOf(const ExtendedBits& integer)
{
    const BigInteger value = IntegerValue(integer);
    Require(BitLength(value) <= 64, "UnsignedOf: not below 2^64");
    return value.convert_to<std::uint64_t>();
}

ExtendedBits RoundToInteger(const ExtendedBits& value)
{
    if (IsInfinite(value)) {
        return value;
    }
    return RoundToExtended(ExactOfRounded(RoundToFormat(ExactOf(value), kIntegerFormat)));
}

std::optional<double> StoreInDouble(const ExtendedBits& value)
{
    if (IsInfinite(value)) {
        return std::nullopt;
    }
    return EncodeDouble(RoundToFormat(ExactOf(value), kDoubleFormat));
}

ExtendedBits NearestExtendedToPowerOfTen(unsigned k)
{
    return RoundToExtended({false, boost::multiprecision::pow(BigInteger(10), k), 0, false});
}

ExtendedBits NearestExtendedToRatio(std::uint64_t numerator, std::uint64_t denominator)
{
    return RoundToExtended(ExactQuotient(false, BigInteger(numerator), 0, denominator, 0));
}

}  // namespace oracle
