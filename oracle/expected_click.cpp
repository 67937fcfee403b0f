// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "oracle/expected_click.h"

#include "oracle/exact_model.h"
#include "oracle/reference_str_to_int.h"

namespace oracle {

ExpectedClick ExpectClick(std::string_view duration, std::string_view day, std::string_view separator)
{
    using Kind = ExpectedClick::Kind;
    const ModelReading reading = ModelReadDuration(duration, separator);
    switch (reading.outcome) {
    case ReadOutcome::InvalidText:
        return {Kind::kInvalidDuration, "'" + std::string(duration) + "' is not a valid floating point value"};
    case ReadOutcome::TooLargeForDouble:
        return {Kind::kOverflow, "Floating point overflow"};
    case ReadOutcome::Stored:
        break;
    }
    const std::optional<std::int32_t> dayNumber = ReferenceStrToInt(day);
    if (!dayNumber) {
        return {Kind::kInvalidDay, "'" + std::string(day) + "' is not a valid integer value"};
    }
    const double amount = ModelCallCost(reading.stored, *dayNumber);
    return {Kind::kResultLine, "К оплате " + ModelWriteAmount(amount, separator) + "руб.", reading.stored,
            *dayNumber, amount};
}

}  // namespace oracle
