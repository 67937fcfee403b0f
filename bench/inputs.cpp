// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "bench/inputs.h"

#include "calc/format/bit_cast.h"
#include "calc/call_cost.h"
#include "calc/store_as_double.h"
#include "calc/str_to_float.h"
#include "calc/str_to_int.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace callcost::bench {

CallSource::CallSource(CallShape shape) : shape_(shape), random_(20240101) {}

TypedCall CallSource::Next()
{
    std::string duration;
    switch (shape_) {
    case CallShape::kTyped:
        duration = TypedDuration();
        break;
    case CallShape::kBilling:
        duration = BillingDuration();
        break;
    case CallShape::kLong:
        duration = StopwatchDuration(17);
        break;
    }
    const std::uint64_t day = 1 + random_.Below(7);
    return {std::move(duration), std::to_string(day)};
}

std::string CallSource::TypedDuration()
{
    constexpr std::array<const char*, 3> kQuarters{"5", "25", "75"};
    constexpr std::array<const char*, 6> kExponents{"1E-3", "2.5E1", "5E2", "1.5E1", "3E0", "7.5E-1"};
    // Each draw its own statement, so that the calls do not depend on the
    // compiler's order of evaluation.
    const std::uint64_t kind = random_.Below(100);
    std::string duration;
    if (kind < 35) {
        duration = std::to_string(1 + random_.Below(240));
    } else if (kind < 90) {
        duration = std::to_string(random_.Below(kind < 80 ? 120 : 100)) + ".";
        if (kind < 60) {
            duration += random_.Pick(kQuarters);
        } else {
            duration += random_.Digits(kind < 80 ? 2 : 12);
        }
    } else if (kind < 95) {
        duration = random_.Pick(kExponents);
    } else {
        const int length = random_.Between(1, 3);
        duration = "0." + random_.Digits(length);
    }
    return duration;
}

std::string CallSource::BillingDuration()
{
    constexpr std::array<const char*, 6> kExponents{"1E1", "1.2E1", "5E0", "2.5E0", "1.5E1", "3E-1"};
    switch (random_.Weighted({65, 6, 21, 4, 2, 2})) {
    case 0:  // whole minutes under 20
        return std::to_string(random_.Between(1, 19));
    case 1:  // longer calls
        return std::to_string(random_.Between(20, 180));
    case 2: {  // one or two decimals
        std::string duration = std::to_string(random_.Below(20)) + ".";
        const int decimals = random_.Between(1, 2);
        return duration + random_.Digits(decimals);
    }
    case 3:  // a stopwatch's seconds as minutes
        return StopwatchDuration(15);
    case 4:
        return random_.Pick(kExponents);
    default:  // a fraction of a minute
        return "0." + random_.Digits(2);
    }
}

std::string CallSource::StopwatchDuration(int digits)
{
    const std::uint64_t seconds = 1 + random_.Below(3600);
    std::array<char, 32> text{};
    const int length = std::snprintf(text.data(), text.size(), "%.*g", digits, static_cast<double>(seconds) / 60);
    return {text.data(), static_cast<std::size_t>(length)};
}

std::vector<TypedCall> Calls(std::size_t count, CallShape shape)
{
    CallSource source(shape);
    std::vector<TypedCall> calls;
    calls.reserve(count);
    while (calls.size() < count) {
        calls.push_back(source.Next());
    }
    return calls;
}

std::vector<TypedCall> TypedCalls(std::size_t count) { return Calls(count, CallShape::kTyped); }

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
    test::Random random(20240101);
    std::vector<double> values;
    values.reserve(count);
    while (values.size() < count) {
        const double value = callcost::BitCast<double>(random.Bits());
        if (std::isfinite(value)) {
            values.push_back(value);
        }
    }
    return values;
}

}  // namespace callcost::bench
