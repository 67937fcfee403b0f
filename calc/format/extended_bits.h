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

}  // namespace extended_format

}  // namespace callcost
