// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "power_of_ten.h"

#include "power_of_ten_table.h"

#include <array>
#include <cassert>
#include <cstddef>

namespace callcost {
namespace {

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

constexpr std::array kUnitPowers = ToExtended(kUnitPowersOfTen);
constexpr std::array kThirtyTwoPowers = ToExtended(kThirtyTwoPowersOfTen);
constexpr std::array kFiveTwelvePowers = ToExtended(kFiveTwelvePowersOfTen);

constexpr unsigned kUnitStep = 32;
constexpr unsigned kFiveTwelveStep = 512;

Extended Apply(Extended x, Extended factor, bool multiply) { return multiply ? x * factor : x / factor; }

}  // namespace

Extended ScaleByPowerOfTen(Extended x, std::int64_t p)
{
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
