// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "call_cost.h"

#include "extended.h"
#include "float_to_str.h"
#include "store_as_double.h"
#include "str_to_float.h"
#include "str_to_int.h"

#include <array>

namespace callcost {
namespace {

// Rate and reduction are the extended values nearest to 0.15 and 0.8, not
// doubles: 1.2 x 2^-3 and 1.6 x 2^-1, each significand rounded up.
constexpr Extended kRatePerMinute = Extended::FromBits({0x3FFC, 0x999999999999999A});
constexpr Extended kReductionFactor = Extended::FromBits({0x3FFE, 0xCCCCCCCCCCCCCCCD});

constexpr std::string_view kPrefix = "К оплате ";
constexpr std::string_view kSuffix = "руб.";

bool IsReducedDay(std::int32_t day) { return day == 6 || day == 7; }

double TimesInExtended(double value, Extended factor)
{
    return (Extended::FromDouble(value) * factor).ToDouble();
}

using AmountBuffer = std::array<char, kFloatTextRoom>;

// The amount of a click, written into a buffer of its own, so that the
// line is put together with one allocation at most.
std::string_view ClickAmount(AmountBuffer& buffer, std::string_view durationText, std::string_view dayText,
                             DecimalSeparator separator)
{
    const double duration = StoreAsDouble(StrToFloat(durationText, separator));
    const std::int32_t day = StrToInt(dayText);
    const char* end = WriteFloatText(buffer.data(), CallCost(duration, day), EncodedSeparator(separator));
    return {buffer.data(), end};
}

}  // namespace

double CallCost(double durationMinutes, std::int32_t dayOfWeek)
{
    double cost = TimesInExtended(durationMinutes, kRatePerMinute);
    if (IsReducedDay(dayOfWeek)) {
        cost = TimesInExtended(cost, kReductionFactor);
    }
    return cost;
}

void AppendCostResultLine(std::string& out, std::string_view durationText, std::string_view dayText,
                          DecimalSeparator separator)
{
    AmountBuffer buffer;
    const std::string_view text = ClickAmount(buffer, durationText, dayText, separator);
    out.append(kPrefix).append(text).append(kSuffix);
}

std::string CostResultLine(std::string_view durationText, std::string_view dayText,
                           DecimalSeparator separator)
{
    AmountBuffer buffer;
    const std::string_view text = ClickAmount(buffer, durationText, dayText, separator);
    std::string line;
    line.reserve(kPrefix.size() + text.size() + kSuffix.size());
    line.append(kPrefix).append(text).append(kSuffix);
    return line;
}

}  // namespace callcost
