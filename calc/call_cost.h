// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include "decimal_separator.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace callcost {

// The cost of a call of the given length on the given day of the week:
// 0.15 a minute, reduced to 0.8 of that on days 6 and 7. Each product is
// formed in extended precision and rounded to double.
double CallCost(double durationMinutes, std::int32_t dayOfWeek);

// The result line for the two texts of the window, "К оплате <amount>руб.".
// The duration text is read and stored before the day text is read, so a
// fault in both reports the duration's. Throws EConvertError or EOverflow.
std::string CostResultLine(std::string_view durationText, std::string_view dayText,
                           DecimalSeparator separator);

// The same line appended to `out`, for writing many lines into one buffer.
// On a failure `out` is left as it was.
void AppendCostResultLine(std::string& out, std::string_view durationText, std::string_view dayText,
                          DecimalSeparator separator);

// Why two texts give no result line, in the order the texts are read.
enum class ClickFailure { kNone, kInvalidDuration, kOverflow, kInvalidDay };

// Appends the result line and returns kNone, or leaves `out` as it was
// and returns the failure, without building its message.
ClickFailure TryAppendCostResultLine(std::string& out, std::string_view durationText, std::string_view dayText,
                                     DecimalSeparator separator);

}  // namespace callcost
