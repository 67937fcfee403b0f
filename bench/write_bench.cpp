// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// Writing an amount: ours against snprintf and std::to_chars with the same
// 15 significant digits, on the same doubles.

#include "comparison.h"

#include "bit_cast.h"
#include "call_cost.h"
#include "float_to_str.h"

#include <array>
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

// Amounts the window shows: a few seen in use and the costs of typed
// durations on a full and on a reduced day.
std::vector<double> Amounts()
{
    std::vector<double> amounts = {1.5, 1.2, 10.3255426151624, 0.00015, 2.69653970229347E307};
    for (const double minutes : {10.0, 12.5, 68.836950767749, 1E-3, 3.0, 0.5, 125.0, 7.25}) {
        amounts.push_back(CallCost(minutes, 1));
        amounts.push_back(CallCost(minutes, 6));
    }
    return amounts;
}

// Finite doubles of random bits, over the whole range; fixed seed, so every
// run writes the same values.
std::vector<double> RandomDoubles()
{
    std::mt19937_64 bits(20240101);
    std::vector<double> values;
    while (values.size() < 1024) {
        const double value = BitCast<double>(bits());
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
