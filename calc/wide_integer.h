// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include <cstdint>

namespace callcost {

// An unsigned 128-bit integer as two 64-bit halves, for the software
// extended type's products and quotients.
struct Uint128 {
    std::uint64_t high = 0;
    std::uint64_t low = 0;

    friend bool operator==(const Uint128&, const Uint128&) = default;
};

struct QuotientAndRemainder {
    std::uint64_t quotient = 0;
    std::uint64_t remainder = 0;
};

// The full product a x b, from four 32 x 32-bit products.
constexpr Uint128 MultiplyFullPortable(std::uint64_t a, std::uint64_t b)
{
    constexpr std::uint64_t kLowHalf = 0xFFFFFFFF;
    const std::uint64_t aLow = a & kLowHalf;
    const std::uint64_t aHigh = a >> 32;
    const std::uint64_t bLow = b & kLowHalf;
    const std::uint64_t bHigh = b >> 32;
    const std::uint64_t lowLow = aLow * bLow;
    const std::uint64_t lowHigh = aLow * bHigh;
    const std::uint64_t highLow = aHigh * bLow;
    const std::uint64_t highHigh = aHigh * bHigh;
    // The middle column: at most three values below 2^32 each, no overflow.
    const std::uint64_t middle = (lowLow >> 32) + (lowHigh & kLowHalf) + (highLow & kLowHalf);
    return {highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32), (middle << 32) | (lowLow & kLowHalf)};
}

// numerator / divisor for a divisor with its top bit set and
// numerator.high < divisor, so that the quotient fits 64 bits: long
// division in 32-bit digits, each estimated from the divisor's top digit
// and corrected at most twice (Knuth's algorithm D).
constexpr QuotientAndRemainder DivideNormalizedPortable(Uint128 numerator, std::uint64_t divisor)
{
    constexpr std::uint64_t kDigitBase = std::uint64_t{1} << 32;
    const std::uint64_t divisorHigh = divisor >> 32;
    const std::uint64_t divisorLow = divisor & (kDigitBase - 1);
    const auto quotientDigit = [&](std::uint64_t top, std::uint64_t nextDigit) {
        std::uint64_t digit = top / divisorHigh;
        std::uint64_t rest = top - digit * divisorHigh;
        while (digit >= kDigitBase || digit * divisorLow > (rest << 32) + nextDigit) {
            --digit;
            rest += divisorHigh;
            if (rest >= kDigitBase) {
                break;
            }
        }
        return digit;
    };
    const std::uint64_t numeratorDigit1 = numerator.low >> 32;
    const std::uint64_t numeratorDigit0 = numerator.low & (kDigitBase - 1);

    const std::uint64_t quotientHigh = quotientDigit(numerator.high, numeratorDigit1);
    const std::uint64_t partial = (numerator.high << 32) + numeratorDigit1 - quotientHigh * divisor;
    const std::uint64_t quotientLow = quotientDigit(partial, numeratorDigit0);
    const std::uint64_t remainder = (partial << 32) + numeratorDigit0 - quotientLow * divisor;
    return {(quotientHigh << 32) | quotientLow, remainder};
}

#if defined(__SIZEOF_INT128__)

__extension__ typedef unsigned __int128 NativeUint128;

constexpr Uint128 MultiplyFull(std::uint64_t a, std::uint64_t b)
{
    const NativeUint128 product = NativeUint128{a} * b;
    return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
}

constexpr QuotientAndRemainder DivideNormalized(Uint128 numerator, std::uint64_t divisor)
{
    const NativeUint128 wide = (NativeUint128{numerator.high} << 64) | numerator.low;
    return {static_cast<std::uint64_t>(wide / divisor), static_cast<std::uint64_t>(wide % divisor)};
}

#else

constexpr Uint128 MultiplyFull(std::uint64_t a, std::uint64_t b) { return MultiplyFullPortable(a, b); }

constexpr QuotientAndRemainder DivideNormalized(Uint128 numerator, std::uint64_t divisor)
{
    return DivideNormalizedPortable(numerator, divisor);
}

#endif

}  // namespace callcost
