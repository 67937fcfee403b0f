// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "calc/call_cost.h"

#include "calc/exceptions.h"
#include "calc/extended.h"
#include "calc/failure_messages.h"
#include "calc/float_to_str.h"
#include "calc/str_to_float.h"
#include "calc/str_to_int.h"
#include "calc/utf8.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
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

// A result line put together in place, prefix, amount and suffix, so that
// it is copied once into the string that holds it.
class LineText {
public:
    std::string_view View() const { return {chars_.data(), size_}; }

    void Set(double amount, DecimalSeparator separator)
    {
        std::memcpy(chars_.data(), kPrefix.data(), kPrefix.size());
        char* end = WriteFloatText(chars_.data() + kPrefix.size(), amount, EncodeUtf8(separator));
        std::memcpy(end, kSuffix.data(), kSuffix.size());
        size_ = static_cast<std::size_t>(end - chars_.data()) + kSuffix.size();
    }

private:
    std::array<char, kPrefix.size() + kFloatTextRoom + kSuffix.size()> chars_;
    std::size_t size_ = 0;
};

// The result line of a click, or why there is none.
ResultLineFailure TryClickLine(LineText& line, std::string_view durationText, std::string_view dayText,
                               DecimalSeparator separator)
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
    line.Set(CallCost(*duration, *day), separator);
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
    LineText line;
    const ResultLineFailure failure = TryClickLine(line, durationText, dayText, separator);
    if (failure == ResultLineFailure::kNone) {
        out.append(line.View());
    }
    return failure;
}

std::string CostResultLine(std::string_view durationText, std::string_view dayText,
                           DecimalSeparator separator)
{
    LineText line;
    ThrowIfFailed(TryClickLine(line, durationText, dayText, separator), durationText, dayText);
    return std::string(line.View());
}

}  // namespace callcost
