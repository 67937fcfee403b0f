// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include "calc/extended.h"
#include "calc/power_of_ten_table.h"

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>

namespace callcost {

namespace power_of_ten {

// The table's stored forms as values of the extended type, made once by
// the compiler.
template <std::size_t N>
constexpr std::array<Extended, N> ToExtended(const std::array<ExtendedBits, N>& table)
{
    std::array<Extended, N> values{};
    for (std::size_t i = 0; i < N; ++i) {
        values[i] = Extended::FromBits(table[i]);
    }
    return values;
}

inline constexpr std::array kUnitPowers = ToExtended(kUnitPowersOfTen);
inline constexpr std::array kThirtyTwoPowers = ToExtended(kThirtyTwoPowersOfTen);
inline constexpr std::array kFiveTwelvePowers = ToExtended(kFiveTwelvePowersOfTen);

inline constexpr unsigned kUnitStep = 32;
inline constexpr unsigned kFiveTwelveStep = 512;

inline Extended Apply(Extended x, Extended factor, bool multiply) { return multiply ? x * factor : x / factor; }

}  // namespace power_of_ten

// x scaled by 10^p in up to three rounded steps: by 10^(q mod 32), then by
// 10^(32 * ((q div 32) mod 16)), then by 10^(512 * (q div 512)), q = |p|,
// each factor the extended value nearest to its power. A positive p
// multiplies, a negative one divides. Callers keep p below 5120; below
// -5119 the quotient is zero.
//
// Inline in every caller: an x87 value passed to a function goes through
// memory, which costs more than the scaling itself.
[[gnu::always_inline]] inline Extended ScaleByPowerOfTen(Extended x, std::int64_t p)
{
    using namespace power_of_ten;
    if (p == 0) {
        return x;
    }
    const bool multiply = p > 0;
    const std::uint64_t q = multiply ? static_cast<std::uint64_t>(p) : 0 - static_cast<std::uint64_t>(p);
    const std::uint64_t largeIndex = q / kFiveTwelveStep;
    if (largeIndex >= kFiveTwelvePowers.size()) {
        assert(!multiply);
        return x.IsNegative() ? Extended::FromDouble(-0.0) : Extended::FromDouble(0.0);
    }
    x = Apply(x, kUnitPowers[q % kUnitStep], multiply);
    if (const auto mid = static_cast<std::size_t>((q / kUnitStep) % kThirtyTwoPowers.size()); mid != 0) {
        x = Apply(x, kThirtyTwoPowers[mid], multiply);
    }
    if (largeIndex != 0) {
        x = Apply(x, kFiveTwelvePowers[static_cast<std::size_t>(largeIndex)], multiply);
    }
    return x;
}

}  // namespace callcost
