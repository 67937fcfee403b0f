// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "call_cost.h"

#include "exceptions.h"
#include "extended.h"
#include "failure_messages.h"
#include "float_to_str.h"
#include "str_to_float.h"
#include "str_to_int.h"
#include "utf8.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <optional>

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
// line is put together with one allocation at most; or why there is none.
ResultLineFailure TryClickAmount(AmountBuffer& buffer, std::string_view& amount, std::string_view durationText,
                                 std::string_view dayText, DecimalSeparator separator)
{
    const std::optional<double> duration = TryStrToFloatStored(durationText, separator);
    if (!duration) {
        return ResultLineFailure::kInvalidDuration;
    }
    if (std::isinf(*duration)) {
        return ResultLineFailure::kOverflow;
    }
    const std::optional<std::int32_t> day = TryStrToInt(dayText);
    if (!day) {
        return ResultLineFailure::kInvalidDay;
    }
    const char* end = WriteFloatText(buffer.data(), CallCost(*duration, *day), EncodeUtf8(separator));
    amount = std::string_view(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
    return ResultLineFailure::kNone;
}

void ThrowIfFailed(ResultLineFailure failure, std::string_view durationText, std::string_view dayText)
{
    switch (failure) {
    case ResultLineFailure::kNone:
        return;
    case ResultLineFailure::kInvalidDuration:
        throw EConvertError(kInvalidFloatMessage.Naming(durationText));
    case ResultLineFailure::kOverflow:
        throw EOverflow(std::string(kOverflowMessage));
    case ResultLineFailure::kInvalidDay:
        throw EConvertError(kInvalidIntegerMessage.Naming(dayText));
    }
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

ResultLineFailure TryAppendCostResultLine(std::string& out, std::string_view durationText, std::string_view dayText,
                                          DecimalSeparator separator)
{
    AmountBuffer buffer;
    std::string_view amount;
    const ResultLineFailure failure = TryClickAmount(buffer, amount, durationText, dayText, separator);
    if (failure == ResultLineFailure::kNone) {
        out.append(kPrefix).append(amount).append(kSuffix);
    }
    return failure;
}

std::string CostResultLine(std::string_view durationText, std::string_view dayText,
                           DecimalSeparator separator)
{
    AmountBuffer buffer;
    std::string_view amount;
    ThrowIfFailed(TryClickAmount(buffer, amount, durationText, dayText, separator), durationText, dayText);
    std::string line;
    line.reserve(kPrefix.size() + amount.size() + kSuffix.size());
    line.append(kPrefix).append(amount).append(kSuffix);
    return line;
}

}  // namespace callcost
