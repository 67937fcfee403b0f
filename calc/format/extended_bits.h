// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include <cstdint>

namespace callcost {

// The stored form of an extended value: sign and biased exponent in the top
// 16 bits, then the 64-bit significand with its explicit integer bit.
// Biased exponent 0 holds zero and the denormals, 0x7FFF infinity.
struct ExtendedBits {
    std::uint16_t signAndExponent = 0;
    std::uint64_t significand = 0;

    friend bool operator==(const ExtendedBits&, const ExtendedBits&) = default;
};

namespace extended_format {

inline constexpr std::uint16_t kSignBit = 0x8000;
inline constexpr std::uint16_t kExponentMask = 0x7FFF;
inline constexpr std::uint16_t kInfiniteExponent = 0x7FFF;
inline constexpr int kExponentBias = 16383;
inline constexpr int kSignificandBits = 64;
inline constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
// Biased exponent less the exponent of the significand's last bit; a
// denormal's last bit weighs as that of biased exponent 1.
inline constexpr int kBiasToLastBit = kExponentBias + kSignificandBits - 1;

// The stored form read and written, for every type that holds one.
constexpr std::uint16_t SignOf(bool negative) { return negative ? kSignBit : std::uint16_t{0}; }
constexpr ExtendedBits SignedZero(bool negative) { return {SignOf(negative), 0}; }

constexpr ExtendedBits Infinity(bool negative)
{
    return {static_cast<std::uint16_t>(SignOf(negative) | kInfiniteExponent), kIntegerBit};
}

constexpr bool IsNegative(ExtendedBits bits) { return (bits.signAndExponent & kSignBit) != 0; }
constexpr int BiasedExponent(ExtendedBits bits) { return bits.signAndExponent & kExponentMask; }
constexpr bool IsInfinite(ExtendedBits bits) { return BiasedExponent(bits) == kInfiniteExponent; }
constexpr bool IsZero(ExtendedBits bits) { return BiasedExponent(bits) == 0 && bits.significand == 0; }

}  // namespace extended_format

}  // namespace callcost
