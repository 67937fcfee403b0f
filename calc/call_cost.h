// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include "calc/decimal_separator.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace callcost {

// The cost of a call of the given length on the given day of the week:
// 0.15 a minute, reduced to 0.8 of that on days 6 and 7. Each product is
// formed in extended precision and rounded to double. For example:
//   CallCost(10, 1) → 1.5
//   CallCost(10, 6) → 1.2
//   CallCost(12.5, 7) → 1.5
double CallCost(double durationMinutes, std::int32_t dayOfWeek);

// The result line for the two texts of the window, "К оплате <amount>руб.".
// The duration text is read and stored before the day text is read, so a
// fault in both reports the duration's. Throws EConvertError or EOverflow.
// For example:
//   CostResultLine("10", "6", '.') → "К оплате 1.2руб."
//   CostResultLine("12,5", "3", ',') → "К оплате 1,875руб."
//   CostResultLine("abc", "x", '.') → EConvertError "'abc' is not a valid floating point value"  the duration's fault first
//   CostResultLine("10", "6 ", '.') → EConvertError "'6 ' is not a valid integer value"
//   CostResultLine("1E400", "1", '.') → EOverflow "Floating point overflow"
std::string CostResultLine(std::string_view durationText, std::string_view dayText,
                           DecimalSeparator separator);

// Why two texts give no result line, in the order the texts are read.
enum class ResultLineFailure { kNone, kInvalidDuration, kOverflow, kInvalidDay };

// The same line appended to `out`, for writing many lines into one buffer:
// appends it and returns kNone, or leaves `out` as it was and returns the
// failure, without building its message.
ResultLineFailure TryAppendCostResultLine(std::string& out, std::string_view durationText, std::string_view dayText,
                                          DecimalSeparator separator);

}  // namespace callcost
