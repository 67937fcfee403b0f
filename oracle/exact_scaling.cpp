// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// Scaling by a power of ten, step by step as the calculation does it.

#include "oracle/exact_model.h"

#include <array>
#include <cstddef>
#include <stdexcept>

namespace oracle {

using namespace callcost::extended_format;

namespace {

constexpr std::uint64_t kUnitSpan = 32;
constexpr std::uint64_t kThirtyTwoCount = 16;
constexpr std::uint64_t kFiveTwelveSpan = 512;
constexpr std::uint64_t kFiveTwelveCount = 10;  // 10^5120 is beyond the range

struct ScalingFactors {
    std::array<ExtendedBits, kUnitSpan> units;                // 10^0 .. 10^31
    std::array<ExtendedBits, kThirtyTwoCount> thirtyTwos;     // 10^(32 i)
    std::array<ExtendedBits, kFiveTwelveCount> fiveTwelves;   // 10^(512 i)
};

// Computing 10^4608 exactly takes a while, so the factors are made once.
const ScalingFactors& Factors()
{
    static const ScalingFactors factors = [] {
        ScalingFactors made;
        for (unsigned i = 0; i < made.units.size(); ++i) {
            made.units[i] = NearestExtendedToPowerOfTen(i);
        }
        for (unsigned i = 0; i < made.thirtyTwos.size(); ++i) {
            made.thirtyTwos[i] = NearestExtendedToPowerOfTen(i * kUnitSpan);
        }
        for (unsigned i = 0; i < made.fiveTwelves.size(); ++i) {
            made.fiveTwelves[i] = NearestExtendedToPowerOfTen(i * kFiveTwelveSpan);
        }
        return made;
    }();
    return factors;
}

}  // namespace

ExtendedBits ScaleByPowerOfTen(const ExtendedBits& x, std::int64_t p)
{
    if (p == 0) {
        return x;
    }
    const bool multiply = p > 0;
    const std::uint64_t q = multiply ? static_cast<std::uint64_t>(p) : static_cast<std::uint64_t>(-p);
    if (q / kFiveTwelveSpan >= kFiveTwelveCount) {
        if (multiply) {
            throw std::logic_error("ScaleByPowerOfTen: multiplication beyond 10^5119");
        }
        return SignedZero(IsNegative(x));
    }
    const auto unitIndex = static_cast<std::size_t>(q % kUnitSpan);
    const auto thirtyTwoIndex = static_cast<std::size_t>((q / kUnitSpan) % kThirtyTwoCount);
    const auto fiveTwelveIndex = static_cast<std::size_t>(q / kFiveTwelveSpan);
    const ScalingFactors& factors = Factors();
    const auto step = [multiply](const ExtendedBits& value, const ExtendedBits& factor) {
        return multiply ? Multiply(value, factor) : Divide(value, factor);
    };
    ExtendedBits scaled = step(x, factors.units[unitIndex]);
    if (thirtyTwoIndex != 0) {
        scaled = step(scaled, factors.thirtyTwos[thirtyTwoIndex]);
    }
    if (fiveTwelveIndex != 0) {
        scaled = step(scaled, factors.fiveTwelves[fiveTwelveIndex]);
    }
    return scaled;
}

}  // namespace oracle
