// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// Writing an amount: ours against snprintf and std::to_chars with the same
// 15 significant digits, on the same doubles.

#include "comparison.h"
#include "typed_calls.h"

#include "call_cost.h"
#include "float_to_str.h"
#include "store_as_double.h"
#include "str_to_float.h"
#include "str_to_int.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace callcost::bench {
namespace {

using Buffer = std::array<char, 32>;

// Enough distinct values that they do not stay in the caches.
constexpr std::size_t kManyValues = 1 << 18;

// Amounts the window shows: a few seen in use, then the costs of typed
// calls (tens of thousands of them distinct).
std::vector<double> Amounts()
{
    std::vector<double> amounts = {1.5, 1.2, 10.3255426151624, 0.00015, 2.69653970229347E307};
    for (const TypedCall& call : TypedCalls(kManyValues - amounts.size())) {
        amounts.push_back(CallCost(StoreAsDouble(StrToFloat(call.duration, U'.')), StrToInt(call.day)));
    }
    return amounts;
}

// Finite doubles of random bits, over the whole range; fixed seed, so every
// run writes the same values.
std::vector<double> RandomDoubles()
{
    std::mt19937_64 bits(20240101);
    std::vector<double> values;
    while (values.size() < kManyValues) {
        const double value = std::bit_cast<double>(bits());
        if (std::isfinite(value)) {
            values.push_back(value);
        }
    }
    return values;
}

void RegisterSet(const std::string& set, const std::vector<double>& values)
{
    AddOurs(set, "FloatToStr", [values](benchmark::State& state) {
        CycleThrough(state, values, [](double value) { return FloatToStr(value, U'.'); });
    });
    AddReference(
        set, "snprintf %.15g",
        [values](benchmark::State& state) {
            CycleThrough(state, values, [](double value) {
                Buffer buffer{};
                std::snprintf(buffer.data(), buffer.size(), "%.15g", value);
                return buffer;
            });
        },
        0.25);
    AddReference(set, "to_chars general 15", [values](benchmark::State& state) {
        CycleThrough(state, values, [](double value) {
            Buffer buffer{};
            std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 15);
            return buffer;
        });
    });
}

}  // namespace

void RegisterWriteBenchmarks()
{
    RegisterSet("write/amounts", Amounts());
    RegisterSet("write/random", RandomDoubles());
}

}  // namespace callcost::bench
