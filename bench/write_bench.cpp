// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// Writing an amount: ours against snprintf and std::to_chars with the same
// 15 significant digits, on the same doubles.

#include "bench/comparison.h"
#include "bench/inputs.h"
#include "bench/references.h"

#include "calc/float_to_str.h"

#include <string>
#include <vector>

namespace callcost::bench {
namespace {

// Enough distinct values that they do not stay in the caches.
constexpr std::size_t kManyValues = 1 << 18;

void RegisterSet(const std::string& set, const std::vector<double>& values)
{
    AddOurs(set, "FloatToStr", [values](benchmark::State& state) {
        CycleThrough(state, values, [](double value) { return FloatToStr(value, U'.'); });
    });
    AddReference(
        set, "snprintf %.15g",
        [values](benchmark::State& state) { CycleThrough(state, values, SnprintfAmount); }, 0.25);
    AddReference(set, "to_chars general 15",
                 [values](benchmark::State& state) { CycleThrough(state, values, ToCharsAmount); });
}

}  // namespace

void RegisterWriteBenchmarks()
{
    RegisterSet("write/amounts", TypedAmounts(kManyValues));
    RegisterSet("write/random", RandomDoubles(kManyValues));
}

}  // namespace callcost::bench
