// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "ui/core/show_call_cost.h"

#include "calc/call_cost.h"

namespace callcost {

void ShowCallCost(const TextSource& durationField, const TextSource& dayField, CaptionTarget& resultLine,
                  DecimalSeparator separator)
{
    const std::string duration = durationField.Utf8Text();
    const std::string day = dayField.Utf8Text();
    resultLine.SetUtf8Caption(CostResultLine(duration, day, separator));
}

}  // namespace callcost
