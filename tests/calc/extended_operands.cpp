// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "tests/calc/extended_operands.h"

#include "calc/format/bit_cast.h"
#include "calc/power_of_ten_table.h"

#include <bit>
#include <vector>

namespace callcost::test {
namespace {

using namespace extended_format;

constexpr int kLargestBiased = kInfiniteExponent - 1;
// Unbiased exponents of the integer bit: the smallest normal extended
// value, the extended overflow bound and the smallest normal double.
constexpr int kSmallestNormal = 1 - kExponentBias;
constexpr int kOverflow = kExponentBias + 1;
constexpr int kSmallestNormalDouble = -1022;

const std::vector<ExtendedBits>& TablePowers()
{
    static const std::vector<ExtendedBits> powers = [] {
        std::vector<ExtendedBits> all(callcost::kUnitPowersOfTen.begin(), callcost::kUnitPowersOfTen.end());
        all.insert(all.end(), callcost::kThirtyTwoPowersOfTen.begin(), callcost::kThirtyTwoPowersOfTen.end());
        all.insert(all.end(), callcost::kFiveTwelvePowersOfTen.begin(), callcost::kFiveTwelvePowersOfTen.end());
        return all;
    }();
    return powers;
}

std::uint16_t WithSign(std::uint16_t sign, int biased) { return static_cast<std::uint16_t>(sign | biased); }

}  // namespace

std::uint64_t Operands::ShortSignificand(int significantBits)
{
    // Top and bottom bit set, random bits between, zeros below: few enough
    // bits that products and quotients come out exact or half-way.
    const std::uint64_t odd = (std::uint64_t{1} << (significantBits - 1)) | random_.Bits() | 1;
    const std::uint64_t kept = significantBits == 64 ? odd : odd & ((std::uint64_t{1} << significantBits) - 1);
    return kept << (64 - significantBits);
}

std::uint64_t Operands::Significand()
{
    const auto& powers = TablePowers();
    switch (random_.Weighted({3, 3, 1, 1, 1, 1})) {
    case 0:
        return kIntegerBit | random_.Bits();
    case 1:
        return ShortSignificand(random_.Between(1, 64));
    case 2:
        return ~std::uint64_t{0} - random_.Below(4);  // a carry out when rounded up
    case 3:
        return kIntegerBit + random_.Below(4);
    case 4:
        return random_.Pick(powers).significand;
    default:
        // Half-way at the double's last bit, or one unit either side.
        return ((kIntegerBit | random_.Bits()) & ~std::uint64_t{0x7FF}) + 0x400 - 1 + random_.Below(3);
    }
}

int Operands::BiasedExponent()
{
    switch (random_.Weighted({3, 2, 2, 2, 1})) {
    case 0:
        return random_.Between(1, kLargestBiased);
    case 1:
        return kExponentBias + random_.Between(-70, 70);
    case 2:
        return kLargestBiased - random_.Between(0, 70);
    case 3:
        return random_.Between(1, 70);
    default:
        return kExponentBias + random_.Between(-1100, 1100);
    }
}

ExtendedBits Operands::Place(std::uint16_t sign, int biased, std::uint64_t significand)
{
    if (biased > kLargestBiased) {
        return {WithSign(sign, kLargestBiased), significand};
    }
    if (biased >= 1) {
        return {WithSign(sign, biased), significand};
    }
    const auto shift = static_cast<unsigned>(1 - biased);
    const std::uint64_t denormal = shift >= 64 ? 0 : significand >> shift;
    return {sign, denormal != 0 ? denormal : 1};
}

ExtendedBits Operands::Any()
{
    const auto& powers = TablePowers();
    switch (random_.Weighted({1, 1, 2, 1, 15})) {
    case 0:
        return {Sign(), 0};
    case 1:
        return {WithSign(Sign(), kInfiniteExponent), kIntegerBit};
    case 2:
        return Place(Sign(), random_.Between(-70, 0), kIntegerBit | random_.Bits());
    case 3: {
        const ExtendedBits power = random_.Pick(powers);
        return {static_cast<std::uint16_t>(power.signAndExponent | Sign()), power.significand};
    }
    default:
        return {WithSign(Sign(), BiasedExponent()), Significand()};
    }
}

// Two odd significands of k and 65 - k or 66 - k bits: an odd product of
// 64 or 65 bits, and with 65 bits exactly half-way.
OperandPair Operands::TieProduct()
{
    const int first = random_.Between(2, 63);
    const int second = 65 - first + random_.Between(0, 1);
    const ExtendedBits a{WithSign(Sign(), kExponentBias + random_.Between(-100, 100)), ShortSignificand(first)};
    const ExtendedBits b{WithSign(Sign(), kExponentBias + random_.Between(-100, 100)), ShortSignificand(second)};
    return {a, b};
}

// A significand of k bits whose last one falls on the half bit of the
// rounding among the denormals, times or divided by a value next to a
// power of two: results exactly half-way, or beside it by a bit far below,
// which only a sticky bit remembers.
OperandPair Operands::NearTieAmongDenormals(bool quotient)
{
    const int bits = random_.Between(1, 64);
    const int target = kSmallestNormal - (65 - bits);  // the result's integer bit
    const std::uint64_t x = ShortSignificand(bits);
    if (!quotient) {
        const std::uint64_t tail = random_.Percent(30) ? 0 : std::uint64_t{1} << random_.Below(8);
        const int a = random_.Between(kSmallestNormal, kSmallestNormal - target);
        return {Place(Sign(), kExponentBias + a, x), Place(Sign(), kExponentBias + target - a, kIntegerBit | tail)};
    }
    static constexpr std::uint64_t kDivisors[] = {kIntegerBit, ~std::uint64_t{0}, kIntegerBit + 1};
    const std::uint64_t y = kDivisors[random_.Below(3)];
    const int b = random_.Between(100, kExponentBias);
    const int a = target + b + (x >= y ? 0 : 1);
    return {Place(Sign(), kExponentBias + a, x), Place(Sign(), kExponentBias + b, y)};
}

// Results just below a power of two in the largest binade, the largest
// denormal one or anywhere: rounding up carries them to infinity, to the
// smallest normal, or one binade up.
OperandPair Operands::BinadeEdge(bool quotient)
{
    const std::uint64_t x = ~std::uint64_t{0} - random_.Below(3);
    const std::uint64_t y = kIntegerBit + random_.Below(2);
    const int target = random_.Percent(40)   ? kExponentBias
                       : random_.Percent(66) ? kSmallestNormal - 1
                                             : random_.Between(-16000, 16000);
    const int first = target > 0 ? random_.Between(0, kExponentBias) : random_.Between(kSmallestNormal, -1);
    if (!quotient) {
        return {Place(Sign(), kExponentBias + first, x), Place(Sign(), kExponentBias + target - first, y)};
    }
    const int b = target > 0 ? random_.Between(kSmallestNormal, 0) : random_.Between(0, kExponentBias);
    return {Place(Sign(), kExponentBias + target + b, x), Place(Sign(), kExponentBias + b, y)};
}

OperandPair Operands::ProductPair()
{
    switch (random_.Weighted({1, 2, 1, 6})) {
    case 0:
        return TieProduct();
    case 1: {
        // The product's integer bit near 2^16384, or among the denormals.
        const bool high = random_.Percent(50);
        const int target = high ? kOverflow + random_.Between(-2, 1) : kSmallestNormal - random_.Between(-1, 66);
        const int a = high ? random_.Between(1, kExponentBias) : random_.Between(kSmallestNormal, -100);
        return {Place(Sign(), kExponentBias + a, Significand()),
                Place(Sign(), kExponentBias + target - a, Significand())};
    }
    case 2:
        return random_.Percent(50) ? NearTieAmongDenormals(false) : BinadeEdge(false);
    default: {
        ExtendedBits a = Any();
        ExtendedBits b = Any();
        // Infinity times zero does not occur in the calculation.
        if ((IsZero(a) && IsInfinite(b)) || (IsInfinite(a) && IsZero(b))) {
            a = {0x3FFF, kIntegerBit};
        }
        return {a, b};
    }
    }
}

OperandPair Operands::QuotientPair()
{
    const auto finiteNonZero = [this] {
        for (;;) {
            const ExtendedBits value = Any();
            if (!IsInfinite(value) && !IsZero(value)) {
                return value;
            }
        }
    };
    switch (random_.Weighted({2, 1, 1, 6})) {
    case 0: {
        // The quotient's integer bit near 2^16384, or among the denormals.
        const bool high = random_.Percent(50);
        const int target = high ? kOverflow + random_.Between(-2, 1) : kSmallestNormal - random_.Between(-1, 66);
        const int b = high ? random_.Between(kSmallestNormal, -1) : random_.Between(100, kExponentBias);
        return {Place(Sign(), kExponentBias + target + b, Significand()),
                Place(Sign(), kExponentBias + b, Significand())};
    }
    case 1: {
        // Divisors of one or two bits: exact or recurring quotients, and
        // among the denormals half-way ones.
        const int target = kSmallestNormal - random_.Between(-1, 66);
        const int b = random_.Between(-100, 100);
        return {Place(Sign(), kExponentBias + target + b, Significand()),
                {WithSign(Sign(), kExponentBias + b), ShortSignificand(random_.Between(1, 2))}};
    }
    case 2:
        return random_.Percent(50) ? NearTieAmongDenormals(true) : BinadeEdge(true);
    default:
        return {Any(), finiteNonZero()};
    }
}

ExtendedBits Operands::DigitSumBase()
{
    switch (random_.Weighted({1, 1, 1, 4, 13})) {
    case 0:
        return {0, 0};
    case 1:
        return {kInfiniteExponent, kIntegerBit};
    case 2:
        return Place(0, random_.Between(-70, 0), kIntegerBit | random_.Bits());
    case 3: {
        const ExtendedBits any = Any();
        return {static_cast<std::uint16_t>(any.signAndExponent & kExponentMask), any.significand};
    }
    default:
        // The integer bit at 2^-4 to 2^70: a digit's bits land on, across
        // and below the last place.
        return {WithSign(0, kExponentBias + random_.Between(-4, 70)), Significand()};
    }
}

unsigned Operands::Digit() { return static_cast<unsigned>(random_.Below(10)); }

ExtendedBits Operands::NearInteger()
{
    switch (random_.Weighted({1, 1, 8})) {
    case 0:
        return Any();
    case 1: {
        // n + 1/2 for n of up to 62 bits: a tie to even.
        const std::uint64_t twiceN = (random_.Bits() >> random_.Between(2, 63)) << 1;
        const std::uint64_t odd = twiceN | 1;
        const int length = 64 - std::countl_zero(odd);
        return {WithSign(Sign(), kExponentBias + length - 2), odd << (64 - length)};
    }
    default:
        return {WithSign(Sign(), kExponentBias + random_.Between(-3, 66)), Significand()};
    }
}

ExtendedBits Operands::IntegralBelowTwoTo64()
{
    const std::uint64_t value = AnyInteger();
    if (value == 0) {
        return {0, 0};
    }
    const int shift = std::countl_zero(value);
    return {static_cast<std::uint16_t>(kExponentBias + 63 - shift), value << shift};
}

ExtendedBits Operands::NearIntegerBelowTwoTo64()
{
    switch (random_.Weighted({1, 1, 8})) {
    case 0:  // far below one half, down to the denormals
        return Place(0, kExponentBias - random_.Between(4, kExponentBias + 70), kIntegerBit | random_.Bits());
    case 1: {
        // n + 1/2 for n of up to 62 bits: a tie to even.
        const std::uint64_t odd = ((random_.Bits() >> random_.Between(2, 63)) << 1) | 1;
        const int length = 64 - std::countl_zero(odd);
        return {static_cast<std::uint16_t>(kExponentBias + length - 2), odd << (64 - length)};
    }
    default:
        return {static_cast<std::uint16_t>(kExponentBias + random_.Between(-3, 63)), Significand()};
    }
}

ExtendedBits Operands::AroundDoubleRange()
{
    constexpr std::uint64_t kDoubleOverflowBound = 0xFFFFFFFFFFFFF800;  // at 2^1023: 2^1024 - 2^970
    switch (random_.Weighted({2, 1, 3, 2, 2})) {
    case 0:
        return {WithSign(Sign(), kExponentBias + 1023), kDoubleOverflowBound - 2 + random_.Below(5)};
    case 1:
        return {WithSign(Sign(), kExponentBias + random_.Between(1020, 1025)), Significand()};
    case 2:
        // Double subnormals, their half-way points and the smallest normals.
        return {WithSign(Sign(), kExponentBias + kSmallestNormalDouble - random_.Between(-1, 66)), Significand()};
    case 3:
        return {WithSign(Sign(), kExponentBias + random_.Between(-1022, 1023)), Significand()};
    default:
        return Any();
    }
}

double Operands::AnyDouble()
{
    std::uint64_t bits = 0;
    const std::uint64_t sign = random_.Percent(50) ? std::uint64_t{1} << 63 : 0;
    switch (random_.Weighted({1, 1, 1, 7})) {
    case 0:
        bits = random_.Below(std::uint64_t{1} << 52);  // subnormal or zero
        break;
    case 1:
        bits = random_.Percent(50) ? 0x7FF0000000000000 : random_.Below(3);  // infinity, zero, the smallest subnormals
        break;
    case 2:
        bits = random_.Percent(50) ? 0x7FEFFFFFFFFFFFFF - random_.Below(4) : 0x0010000000000000 - 2 + random_.Below(5);
        break;
    default:
        do {
            bits = random_.Bits() & ~(std::uint64_t{1} << 63);
        } while ((bits >> 52) == 0x7FF);
        break;
    }
    return callcost::BitCast<double>(sign | bits);
}

std::uint64_t Operands::AnyInteger()
{
    switch (random_.Weighted({3, 2, 1, 1, 1, 2})) {
    case 0:
        return random_.Bits();
    case 1:
        return random_.Bits() >> random_.Between(1, 63);
    case 2:
        return kIntegerBit - 3 + random_.Below(7);
    case 3:
        return ~std::uint64_t{0} - random_.Below(4);
    case 4:
        return random_.Below(20);
    default:
        return ShortSignificand(random_.Between(1, 64)) >> random_.Between(0, 63);
    }
}

}  // namespace callcost::test
