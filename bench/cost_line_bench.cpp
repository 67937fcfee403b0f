// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// The whole click: both texts read, the cost formed and its line written.

#include "comparison.h"

#include "call_cost.h"

#include <string>
#include <utility>
#include <vector>

namespace callcost::bench {
namespace {

// Duration and day as typed, weekdays and weekend days mixed.
std::vector<std::pair<std::string, std::string>> TypicalClicks()
{
    return {{"10", "1"},  {"12.5", "6"}, {"68.836950767749", "7"}, {"1E-3", "3"},
            {"3", "2"},   {"0.5", "6"},  {"125", "5"},             {"7.25", "7"},
            {"45", "4"},  {"1.75", "1"}, {"90", "7"},              {"15.75", "3"}};
}

constexpr double kMaxClickNanoseconds = 200;

}  // namespace

void RegisterCostLineBenchmarks()
{
    AddOurs(
        "click/typical", "CostResultLine",
        [clicks = TypicalClicks()](benchmark::State& state) {
            CycleThrough(state, clicks, [](const std::pair<std::string, std::string>& click) {
                return CostResultLine(click.first, click.second, U'.');
            });
        },
        kMaxClickNanoseconds);
}

}  // namespace callcost::bench
