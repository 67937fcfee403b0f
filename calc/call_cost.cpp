// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "call_cost.h"

#include "exceptions.h"
#include "extended.h"
#include "failure_messages.h"
#include "float_to_str.h"
#include "store_as_double.h"
#include "str_to_float.h"
#include "str_to_int.h"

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

}  // namespace

double CallCost(double durationMinutes, std::int32_t dayOfWeek)
{
    double cost = TimesInExtended(durationMinutes, kRatePerMinute);
    if (IsReducedDay(dayOfWeek)) {
        cost = TimesInExtended(cost, kReductionFactor);
    }
    return cost;
}

ClickFailure TryAppendCostResultLine(std::string& out, std::string_view durationText, std::string_view dayText,
                                     DecimalSeparator separator)
{
    const std::optional<Extended> read = TryStrToFloat(durationText, separator);
    if (!read) {
        return ClickFailure::kInvalidDuration;
    }
    const std::optional<double> duration = TryStoreAsDouble(*read);
    if (!duration) {
        return ClickFailure::kOverflow;
    }
    const std::optional<std::int32_t> day = TryStrToInt(dayText);
    if (!day) {
        return ClickFailure::kInvalidDay;
    }
    const std::string amount = FloatToStr(CallCost(*duration, *day), separator);
    out.append(kPrefix).append(amount).append(kSuffix);
    return ClickFailure::kNone;
}

void AppendCostResultLine(std::string& out, std::string_view durationText, std::string_view dayText,
                          DecimalSeparator separator)
{
    switch (TryAppendCostResultLine(out, durationText, dayText, separator)) {
    case ClickFailure::kNone:
        return;
    case ClickFailure::kInvalidDuration:
        throw EConvertError(kInvalidFloatMessage.Naming(durationText));
    case ClickFailure::kOverflow:
        throw EOverflow(std::string(kOverflowMessage));
    case ClickFailure::kInvalidDay:
        throw EConvertError(kInvalidIntegerMessage.Naming(dayText));
    }
}

std::string CostResultLine(std::string_view durationText, std::string_view dayText,
                           DecimalSeparator separator)
{
    std::string line;
    AppendCostResultLine(line, durationText, dayText, separator);
    return line;
}

}  // namespace callcost
