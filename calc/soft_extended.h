// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include "calc/format/bit_cast.h"
#include "calc/format/extended_bits.h"
#include "calc/wide_integer.h"

#include <bit>
#include <cassert>
#include <cstdint>
#include <utility>

namespace callcost {

// A value in the x87 80-bit extended format computed in integer arithmetic,
// for targets whose long double is another format: 64-bit significand with
// explicit integer bit, 15-bit exponent, gradual underflow. Every operation
// rounds its exact result to nearest, ties to even, and overflows to
// infinity, bit for bit as the x87 unit does with its default settings.
// Only the operations the calculation needs, on the values it gives them:
// no not-a-number, no division by zero or infinity, no infinity times zero,
// digits added to non-negative values only.
class SoftExtended {
public:
    constexpr SoftExtended() = default;

    // Exact: every valid stored form, double and 64-bit integer is an
    // extended value.
    static constexpr SoftExtended FromBits(ExtendedBits bits) { return SoftExtended(bits); }
    static constexpr SoftExtended FromDouble(double value);
    static constexpr SoftExtended FromInteger(std::uint64_t value);

    friend constexpr SoftExtended operator*(SoftExtended a, SoftExtended b);
    friend constexpr SoftExtended operator/(SoftExtended a, SoftExtended b);

    constexpr SoftExtended TimesTen() const;
    constexpr SoftExtended PlusDigit(unsigned digit) const;
    constexpr SoftExtended Negated() const;
    constexpr SoftExtended Magnitude() const;

    // To an integer, ties to even.
    constexpr SoftExtended RoundedToInteger() const;

    // Rounded to nearest, ties to even, with gradual underflow to the
    // double subnormals; too large a value gives infinity.
    constexpr double ToDouble() const;

    // Only for integral values in [0, 2^64).
    constexpr std::uint64_t ToUnsigned() const;
    // RoundedToInteger().ToUnsigned(), for values that round into [0, 2^64).
    constexpr std::uint64_t RoundedToUnsigned() const { return RoundedToInteger().ToUnsigned(); }

    constexpr bool IsInfinite() const;
    constexpr bool IsZero() const;
    constexpr bool IsNegative() const;

    constexpr ExtendedBits Bits() const { return bits_; }

private:
    constexpr explicit SoftExtended(ExtendedBits bits) : bits_(bits) {}

    ExtendedBits bits_;
};

namespace soft_extended {

using namespace extended_format;

// The exponent of a significand's integer bit, 2^exponent: unbiased and
// unbounded, so that intermediate results may lie outside the format.
inline constexpr int kSmallestNormalExponent = 1 - kExponentBias;
// The integer bit's place in the significand, 2^63.
inline constexpr int kIntegerBitPlace = kSignificandBits - 1;

// A finite non-zero magnitude significand x 2^(exponent - 63), the
// significand's top bit set.
struct Normalized {
    std::uint64_t significand = 0;
    int exponent = 0;
};

// An exact result before rounding: (high + low / 2^64) x 2^(exponent - 63),
// high's top bit set. low holds the bits below the significand; when the
// exact result has further non-zero bits, low's lowest bit is set (the
// sticky bit), which is all that rounding needs to know of them.
struct Unrounded {
    bool negative = false;
    int exponent = 0;
    Uint128 bits;
};

// A finite non-zero value with its integer bit at the top; a denormal's
// leading zeros move into the exponent.
constexpr Normalized Normalize(ExtendedBits bits)
{
    const int biased = BiasedExponent(bits);
    if (biased != 0) {
        return {bits.significand, biased - kExponentBias};
    }
    const int shift = std::countl_zero(bits.significand);
    return {bits.significand << shift, kSmallestNormalExponent - shift};
}

constexpr Normalized NormalizeInteger(std::uint64_t value)
{
    const int shift = std::countl_zero(value);
    return {value << shift, kIntegerBitPlace - shift};
}

// value shifted right by count bits; whatever falls off the end sets the
// lowest bit.
constexpr Uint128 ShiftRightSticky(Uint128 value, unsigned count)
{
    if (count == 0) {
        return value;
    }
    if (count >= 128) {
        return {0, (value.high | value.low) != 0 ? 1u : 0u};
    }
    if (count >= 64) {
        const unsigned inner = count - 64;
        const std::uint64_t lost = value.low | (inner == 0 ? 0 : value.high << (64 - inner));
        return {0, (value.high >> inner) | (lost != 0 ? 1u : 0u)};
    }
    const bool lost = (value.low << (64 - count)) != 0;
    return {value.high >> count, (value.high << (64 - count)) | (value.low >> count) | (lost ? 1u : 0u)};
}

// Half of the last kept place, as the top bit of the bits below it.
inline constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;

// Round to nearest, ties to even: whether the kept part goes up by one,
// given the bits below it with the half at their top.
constexpr bool RoundsUp(std::uint64_t kept, std::uint64_t below)
{
    return below > kHalf || (below == kHalf && (kept & 1u) != 0);
}

// value / 2^count rounded to nearest, ties to even, for count >= 1.
constexpr std::uint64_t RoundedShiftRight(std::uint64_t value, unsigned count)
{
    if (count > 64) {
        return 0;  // value < 2^64 <= half of 2^count
    }
    if (count == 64) {
        return RoundsUp(0, value) ? 1 : 0;
    }
    const std::uint64_t kept = value >> count;
    return kept + (RoundsUp(kept, value << (64 - count)) ? 1 : 0);
}

// Gradual underflow: below the smallest normal exponent the significand is
// shifted right until its last bit is 2^-16445, the denormals' last bit.
constexpr Uint128 Denormalized(Uint128 bits, int exponent)
{
    return ShiftRightSticky(bits, static_cast<unsigned>(kSmallestNormalExponent - exponent));
}

// The extended value nearest to an exact result, ties to even; infinity
// once the rounded magnitude reaches 2^16384.
constexpr ExtendedBits RoundToExtended(const Unrounded& exact)
{
    int biased = exact.exponent + kExponentBias;
    Uint128 bits = exact.bits;
    if (biased < 1) {
        bits = Denormalized(bits, exact.exponent);
        biased = 0;
    }
    std::uint64_t significand = bits.high;
    if (RoundsUp(bits.high, bits.low)) {
        ++significand;
        if (significand == 0) {
            // A carry out of the significand: 2^64 is 2^63 one exponent up.
            significand = kIntegerBit;
            ++biased;
        } else if (biased == 0 && significand == kIntegerBit) {
            // The largest denormal rounded up to the smallest normal.
            biased = 1;
        }
    }
    if (biased >= kInfiniteExponent) {
        return Infinity(exact.negative);
    }
    return {static_cast<std::uint16_t>(SignOf(exact.negative) | biased), significand};
}

// The exact product of two significands, 2^126 <= product < 2^128, given
// the sum of their exponents: shifted up a bit when below 2^127, so that
// the top bit is the integer bit.
constexpr Unrounded NormalizedProduct(bool negative, Uint128 product, int exponent)
{
    if ((product.high & kIntegerBit) != 0) {
        return {negative, exponent + 1, product};
    }
    return {negative, exponent, {(product.high << 1) | (product.low >> 63), product.low << 1}};
}

// x / y of two significands with the quotient's round and sticky bits:
// in [1, 2) when x >= y, else in [1/2, 1) and one exponent down.
constexpr Unrounded NormalizedQuotient(bool negative, std::uint64_t x, std::uint64_t y, int exponent)
{
    if (x >= y) {
        // x/y = 1 + (x - y)/y, with x - y < y: 64 quotient bits after the
        // leading one, the last of them the round bit.
        const QuotientAndRemainder q = DivideNormalized({x - y, 0}, y);
        const std::uint64_t below = ((q.quotient & 1u) != 0 ? kHalf : 0) | (q.remainder != 0 ? 1u : 0u);
        return {negative, exponent, {kIntegerBit | (q.quotient >> 1), below}};
    }
    // 64 quotient bits; the remainder r against the rest of the divisor,
    // y - r, gives the round bit (2r >= y) and whether anything lies
    // beyond it (2r is neither 0 nor y).
    const QuotientAndRemainder q = DivideNormalized({x, 0}, y);
    const std::uint64_t rest = y - q.remainder;
    const std::uint64_t roundBit = q.remainder >= rest ? kHalf : 0;
    const std::uint64_t sticky = q.remainder != 0 && q.remainder != rest ? 1 : 0;
    return {negative, exponent - 1, {q.quotient, roundBit | sticky}};
}

// The exact sum of two non-negative normalized values: the smaller one
// shifted to the larger one's places; a carry out shifts the sum one place
// right and its exponent one up.
constexpr Unrounded SumOfMagnitudes(Normalized a, Normalized b)
{
    if (a.exponent < b.exponent) {
        std::swap(a, b);
    }
    const Uint128 addend = ShiftRightSticky({b.significand, 0}, static_cast<unsigned>(a.exponent - b.exponent));
    const std::uint64_t high = a.significand + addend.high;
    if (high >= a.significand) {
        return {false, a.exponent, {high, addend.low}};
    }
    const Uint128 halved = ShiftRightSticky({high, addend.low}, 1);
    return {false, a.exponent + 1, {kIntegerBit | halved.high, halved.low}};
}

inline constexpr int kDoubleBias = 1023;
inline constexpr int kDoubleFractionBits = 52;
inline constexpr int kSmallestDoubleExponent = 1 - kDoubleBias;
inline constexpr int kLargestDoubleExponent = kDoubleBias;
inline constexpr unsigned kBitsBeyondDouble = kSignificandBits - (kDoubleFractionBits + 1);
inline constexpr std::uint64_t kDoubleHiddenBit = std::uint64_t{1} << kDoubleFractionBits;
inline constexpr std::uint64_t kDoubleSignBit = std::uint64_t{1} << 63;
inline constexpr std::uint64_t kDoubleInfinity = std::uint64_t{0x7FF} << kDoubleFractionBits;

// A double's stored form in the extended format, exactly: a normal's
// integer bit made explicit, a subnormal (last bit 2^-1074) normalized.
constexpr ExtendedBits ExtendedBitsOfDouble(std::uint64_t bits)
{
    const bool negative = (bits & kDoubleSignBit) != 0;
    const auto field = static_cast<int>((bits & ~kDoubleSignBit) >> kDoubleFractionBits);
    const std::uint64_t fraction = bits & (kDoubleHiddenBit - 1);
    if (field == 0x7FF) {
        assert(fraction == 0);  // not a number does not occur
        return Infinity(negative);
    }
    if (field == 0 && fraction == 0) {
        return SignedZero(negative);
    }
    const Normalized value =
        field == 0 ? Normalized{fraction << std::countl_zero(fraction),
                                kSmallestDoubleExponent - std::countl_zero(fraction) + static_cast<int>(kBitsBeyondDouble)}
                   : Normalized{(fraction | kDoubleHiddenBit) << kBitsBeyondDouble, field - kDoubleBias};
    return {static_cast<std::uint16_t>(SignOf(negative) | (value.exponent + kExponentBias)), value.significand};
}

// The double's stored form of an extended value, rounded to 53 bits or,
// below 2^-1022, to the subnormals' last bit 2^-1074. A rounded significand
// of 2^53 (of 2^52 for a subnormal) carries into the exponent field by
// itself, up to infinity's.
constexpr std::uint64_t DoubleBitsOf(ExtendedBits bits)
{
    const std::uint64_t sign = IsNegative(bits) ? kDoubleSignBit : 0;
    if (IsZero(bits)) {
        return sign;
    }
    const Normalized value = Normalize(bits);
    if (value.exponent > kLargestDoubleExponent) {
        return sign | kDoubleInfinity;
    }
    if (value.exponent >= kSmallestDoubleExponent) {
        const std::uint64_t significand = RoundedShiftRight(value.significand, kBitsBeyondDouble);
        const auto field = static_cast<std::uint64_t>(value.exponent - kSmallestDoubleExponent);
        return sign | ((field << kDoubleFractionBits) + significand);
    }
    const auto shift = static_cast<unsigned>(kSmallestDoubleExponent - value.exponent) + kBitsBeyondDouble;
    return sign | RoundedShiftRight(value.significand, shift);
}

// 10 = 1.25 x 2^3.
inline constexpr ExtendedBits kTen{static_cast<std::uint16_t>(kExponentBias + 3), std::uint64_t{10} << 60};

}  // namespace soft_extended

constexpr SoftExtended SoftExtended::FromDouble(double value)
{
    return SoftExtended(soft_extended::ExtendedBitsOfDouble(BitCast<std::uint64_t>(value)));
}

constexpr SoftExtended SoftExtended::FromInteger(std::uint64_t value)
{
    using namespace soft_extended;
    if (value == 0) {
        return SoftExtended(SignedZero(false));
    }
    const Normalized normalized = NormalizeInteger(value);
    return SoftExtended({static_cast<std::uint16_t>(normalized.exponent + kExponentBias), normalized.significand});
}

constexpr SoftExtended operator*(SoftExtended a, SoftExtended b)
{
    using namespace soft_extended;
    const bool negative = IsNegative(a.bits_) != IsNegative(b.bits_);
    if (IsInfinite(a.bits_) || IsInfinite(b.bits_)) {
        assert(!IsZero(a.bits_) && !IsZero(b.bits_));
        return SoftExtended(Infinity(negative));
    }
    if (IsZero(a.bits_) || IsZero(b.bits_)) {
        return SoftExtended(SignedZero(negative));
    }
    const Normalized x = Normalize(a.bits_);
    const Normalized y = Normalize(b.bits_);
    const Uint128 product = MultiplyFull(x.significand, y.significand);
    return SoftExtended(RoundToExtended(NormalizedProduct(negative, product, x.exponent + y.exponent)));
}

constexpr SoftExtended operator/(SoftExtended a, SoftExtended b)
{
    using namespace soft_extended;
    assert(!IsZero(b.bits_) && !IsInfinite(b.bits_));
    const bool negative = IsNegative(a.bits_) != IsNegative(b.bits_);
    if (IsInfinite(a.bits_)) {
        return SoftExtended(Infinity(negative));
    }
    if (IsZero(a.bits_)) {
        return SoftExtended(SignedZero(negative));
    }
    const Normalized x = Normalize(a.bits_);
    const Normalized y = Normalize(b.bits_);
    return SoftExtended(
        RoundToExtended(NormalizedQuotient(negative, x.significand, y.significand, x.exponent - y.exponent)));
}

constexpr SoftExtended SoftExtended::TimesTen() const { return *this * SoftExtended(soft_extended::kTen); }

constexpr SoftExtended SoftExtended::PlusDigit(unsigned digit) const
{
    using namespace soft_extended;
    assert(!IsNegative());
    if (digit == 0 || IsInfinite()) {
        return *this;
    }
    if (IsZero()) {
        return FromInteger(digit);
    }
    return SoftExtended(RoundToExtended(SumOfMagnitudes(Normalize(bits_), NormalizeInteger(digit))));
}

constexpr SoftExtended SoftExtended::Negated() const
{
    return SoftExtended({static_cast<std::uint16_t>(bits_.signAndExponent ^ extended_format::kSignBit),
                         bits_.significand});
}

constexpr SoftExtended SoftExtended::Magnitude() const
{
    return SoftExtended({static_cast<std::uint16_t>(bits_.signAndExponent & extended_format::kExponentMask),
                         bits_.significand});
}

constexpr SoftExtended SoftExtended::RoundedToInteger() const
{
    using namespace soft_extended;
    const int biased = BiasedExponent(bits_);
    if (biased >= kExponentBias + kIntegerBitPlace) {
        return *this;  // no bits below 2^0: integral, or infinite
    }
    const bool negative = IsNegative();
    if (biased < kExponentBias - 1) {
        return SoftExtended(SignedZero(negative));  // below one half, zero and denormals included
    }
    const auto fractionBits = static_cast<unsigned>(kExponentBias + kIntegerBitPlace - biased);  // 1 to 64
    const std::uint64_t integer = RoundedShiftRight(bits_.significand, fractionBits);
    const SoftExtended magnitude = FromInteger(integer);
    return negative ? magnitude.Negated() : magnitude;
}

constexpr double SoftExtended::ToDouble() const
{
    using namespace soft_extended;
    return BitCast<double>(DoubleBitsOf(bits_));
}

constexpr std::uint64_t SoftExtended::ToUnsigned() const
{
    using namespace soft_extended;
    assert(!IsNegative() || IsZero());
    if (IsZero()) {
        return 0;
    }
    return bits_.significand >> (kExponentBias + kIntegerBitPlace - BiasedExponent(bits_));
}

constexpr bool SoftExtended::IsInfinite() const { return soft_extended::IsInfinite(bits_); }
constexpr bool SoftExtended::IsZero() const { return soft_extended::IsZero(bits_); }
constexpr bool SoftExtended::IsNegative() const { return soft_extended::IsNegative(bits_); }

}  // namespace callcost
