// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "inputs.h"

#include "bit_cast.h"
#include "call_cost.h"
#include "store_as_double.h"
#include "str_to_float.h"
#include "str_to_int.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>

namespace callcost::bench {
namespace {

// Park-Miller, the generator of the batch timing's calls, so that both
// measure the same mix.
class Random {
public:
    std::uint64_t Below(std::uint64_t bound)
    {
        state_ = state_ * 16807 % 2147483647;
        return state_ % bound;
    }
    std::string Digits(std::uint64_t count)
    {
        std::string digits;
        while (count-- > 0) {
            digits += static_cast<char>('0' + Below(10));
        }
        return digits;
    }

private:
    std::uint64_t state_ = 20240101;
};

}  // namespace

std::vector<TypedCall> TypedCalls(std::size_t count)
{
    constexpr std::array<const char*, 3> kQuarters{"5", "25", "75"};
    constexpr std::array<const char*, 6> kExponents{"1E-3", "2.5E1", "5E2", "1.5E1", "3E0", "7.5E-1"};
    Random random;
    std::vector<TypedCall> calls;
    calls.reserve(count);
    while (calls.size() < count) {
        // Each draw its own statement, so that the calls do not depend on
        // the compiler's order of evaluation.
        const std::uint64_t kind = random.Below(100);
        std::string duration;
        if (kind < 35) {
            duration = std::to_string(1 + random.Below(240));
        } else if (kind < 90) {
            duration = std::to_string(random.Below(kind < 80 ? 120 : 100)) + ".";
            if (kind < 60) {
                duration += kQuarters[random.Below(kQuarters.size())];
            } else {
                duration += random.Digits(kind < 80 ? 2 : 12);
            }
        } else if (kind < 95) {
            duration = kExponents[random.Below(kExponents.size())];
        } else {
            const std::uint64_t length = 1 + random.Below(3);
            duration = "0." + random.Digits(length);
        }
        const std::uint64_t day = 1 + random.Below(7);
        calls.push_back({std::move(duration), std::to_string(day)});
    }
    return calls;
}

std::vector<double> TypedAmounts(std::size_t count)
{
    std::vector<double> amounts = {1.5, 1.2, 10.3255426151624, 0.00015, 2.69653970229347E307};
    amounts.resize(std::min(amounts.size(), count));
    for (const TypedCall& call : TypedCalls(count - amounts.size())) {
        amounts.push_back(CallCost(StoreAsDouble(StrToFloat(call.duration, U'.')), StrToInt(call.day)));
    }
    return amounts;
}

std::vector<double> RandomDoubles(std::size_t count)
{
    std::mt19937_64 bits(20240101);
    std::vector<double> values;
    values.reserve(count);
    while (values.size() < count) {
        const double value = callcost::BitCast<double>(bits());
        if (std::isfinite(value)) {
            values.push_back(value);
        }
    }
    return values;
}

}  // namespace callcost::bench
