// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// The whole click: both texts read, the cost formed and its line written;
// ours against the same line built on the C library and on the C++
// library's conversions, which round once and know no separator.

#include "comparison.h"
#include "typed_calls.h"

#include "call_cost.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace callcost::bench {
namespace {

constexpr std::string_view kPrefix = "К оплате ";
constexpr std::string_view kSuffix = "руб.";

// Duration and day as typed, weekdays and weekend days mixed.
std::vector<TypedCall> TypicalClicks()
{
    return {{"10", "1"},  {"12.5", "6"}, {"68.836950767749", "7"}, {"1E-3", "3"},
            {"3", "2"},   {"0.5", "6"},  {"125", "5"},             {"7.25", "7"},
            {"45", "4"},  {"1.75", "1"}, {"90", "7"},              {"15.75", "3"}};
}

// Enough distinct calls that they do not stay in the caches.
constexpr std::size_t kManyCalls = 1 << 18;

double Cost(double minutes, long day)
{
    const double cost = minutes * 0.15;
    return day == 6 || day == 7 ? cost * 0.8 : cost;
}

// One allocation, as ours makes.
std::string Line(std::string_view amount)
{
    std::string line;
    line.reserve(kPrefix.size() + amount.size() + kSuffix.size());
    line.append(kPrefix).append(amount).append(kSuffix);
    return line;
}

std::string StrtodSnprintfLine(const TypedCall& call)
{
    char* end = nullptr;
    const double minutes = std::strtod(call.duration.c_str(), &end);
    if (end != call.duration.c_str() + call.duration.size()) {
        throw std::invalid_argument(call.duration);
    }
    const long day = std::strtol(call.day.c_str(), &end, 10);
    if (end != call.day.c_str() + call.day.size()) {
        throw std::invalid_argument(call.day);
    }
    std::array<char, 32> amount{};
    const int length = std::snprintf(amount.data(), amount.size(), "%.15g", Cost(minutes, day));
    return Line({amount.data(), static_cast<std::size_t>(length)});
}

std::string FromCharsToCharsLine(const TypedCall& call)
{
    const auto whole = [](const std::string& text, auto& value) {
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size()) {
            throw std::invalid_argument(text);
        }
    };
    double minutes = 0;
    long day = 0;
    whole(call.duration, minutes);
    whole(call.day, day);
    std::array<char, 32> amount{};
    const char* end = std::to_chars(amount.data(), amount.data() + amount.size(), Cost(minutes, day),
                                    std::chars_format::general, 15)
                          .ptr;
    return Line({amount.data(), end});
}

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
}

}  // namespace callcost::bench
