// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// The whole click: both texts read, the cost formed and its line written;
// ours against the same line built on the C library's and on the C++
// library's conversions.

#include "bench/comparison.h"
#include "bench/inputs.h"
#include "bench/references.h"

#include "calc/call_cost.h"

#include <string>
#include <vector>

namespace callcost::bench {
namespace {

// Duration and day as typed, weekdays and weekend days mixed.
std::vector<TypedCall> TypicalClicks()
{
    return {{"10", "1"},  {"12.5", "6"}, {"68.836950767749", "7"}, {"1E-3", "3"},
            {"3", "2"},   {"0.5", "6"},  {"125", "5"},             {"7.25", "7"},
            {"45", "4"},  {"1.75", "1"}, {"90", "7"},              {"15.75", "3"}};
}

// Enough distinct calls that they do not stay in the caches.
constexpr std::size_t kManyCalls = 1 << 18;
// As many as a billing export of some weeks lists, mostly whole minutes.
constexpr std::size_t kBillingCalls = 1 << 16;

constexpr double kMaxClickNanoseconds = 200;
constexpr double kMaxRatioToFromCharsToChars = 0.8;

void RegisterSet(const std::string& set, const std::vector<TypedCall>& calls)
{
    AddOurs(
        set, "CostResultLine",
        [calls](benchmark::State& state) {
            CycleThrough(state, calls, [](const TypedCall& call) {
                return CostResultLine(call.duration, call.day, U'.');
            });
        },
        kMaxClickNanoseconds);
    AddReference(set, "strtod+snprintf", [calls](benchmark::State& state) {
        CycleThrough(state, calls, StrtodSnprintfLine);
    });
    AddReference(
        set, "from_chars+to_chars",
        [calls](benchmark::State& state) { CycleThrough(state, calls, FromCharsToCharsLine); },
        kMaxRatioToFromCharsToChars);
}

}  // namespace

void RegisterCostLineBenchmarks()
{
    RegisterSet("click/typical", TypicalClicks());
    RegisterSet("click/many", TypedCalls(kManyCalls));
    RegisterSet("click/billing", Calls(kBillingCalls, CallShape::kBilling));
}

}  // namespace callcost::bench
