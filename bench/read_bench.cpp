// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// Reading a duration into a double: ours against the C library and
// std::from_chars, in the "C" locale, whose decimal point is ".".

#include "bench/comparison.h"

#include "calc/store_as_double.h"
#include "calc/str_to_float.h"

#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

namespace callcost::bench {
namespace {

// What people type into the duration field.
std::vector<std::string> TypedDurations()
{
    return {"10", "12.5", "68.836950767749", "1E-3", "3", "0.5", "125", "7.25",
            "45", "1.75", "90", "0.25", "15.75", "240", "2.5", "60"};
}

// 18 to 25 digits: past 19 digits our reading leaves machine integers for
// extended arithmetic, and the C library its fast path.
std::vector<std::string> LongDurations()
{
    return {"1234567890.12345678901234", "0.000123456789012345678901",
            "98765432109876543210.25",   "3.141592653589793238462",
            "2718281828459045235360287", "0.1000000000000000000001",
            "123456789012345678.9",      "55555555555555555555.555"};
}

// Every reference must read each text whole, or it would be timed on a
// shorter, cheaper input than ours.
bool AllReadWhole(const std::vector<std::string>& texts)
{
    for (const std::string& text : texts) {
        char* end = nullptr;
        std::strtod(text.c_str(), &end);
        double value = 0;
        const auto [ptr, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (end != text.c_str() + text.size() || ptr != text.data() + text.size() || error != std::errc()) {
            return false;
        }
    }
    return true;
}

template <typename Read>
Body Reading(std::vector<std::string> texts, Read read)
{
    return [texts = std::move(texts), read](benchmark::State& state) {
        if (!AllReadWhole(texts)) {
            state.SkipWithError("an input is not a whole number for every reader");
            return;
        }
        CycleThrough(state, texts, read);
    };
}

void RegisterSet(const std::string& set, const std::vector<std::string>& texts, double maxRatioToStrtod)
{
    AddOurs(set, "StrToFloat+StoreAsDouble", Reading(texts, [](const std::string& text) {
                return StoreAsDouble(StrToFloat(text, U'.'));
            }));
    AddReference(set, "strtod", Reading(texts, [](const std::string& text) {
                     return std::strtod(text.c_str(), nullptr);
                 }),
                 maxRatioToStrtod);
    AddReference(set, "strtold", Reading(texts, [](const std::string& text) {
                     return std::strtold(text.c_str(), nullptr);
                 }));
    AddReference(set, "from_chars", Reading(texts, [](const std::string& text) {
                     double value = 0;
                     std::from_chars(text.data(), text.data() + text.size(), value);
                     return value;
                 }));
}

}  // namespace

void RegisterReadBenchmarks()
{
    RegisterSet("read/typed", TypedDurations(), 0.5);
    RegisterSet("read/long", LongDurations(), 0.7);
}

}  // namespace callcost::bench
