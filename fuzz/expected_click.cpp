// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "expected_click.h"

#include "exact_model.h"
#include "reference_str_to_int.h"

namespace callcost::fuzz {

ExpectedClick ExpectClick(std::string_view duration, std::string_view day, const FuzzSeparator& separator)
{
    using Kind = ExpectedClick::Kind;
    const exact_model::ModelReading reading = exact_model::ModelReadDuration(duration, separator.utf8);
    switch (reading.outcome) {
    case exact_model::ReadOutcome::InvalidText:
        return {Kind::kInvalidDuration, "'" + std::string(duration) + "' is not a valid floating point value"};
    case exact_model::ReadOutcome::TooLargeForDouble:
        return {Kind::kOverflow, "Floating point overflow"};
    case exact_model::ReadOutcome::Stored:
        break;
    }
    const std::optional<std::int32_t> dayNumber = oracle::ReferenceStrToInt(day);
    if (!dayNumber) {
        return {Kind::kInvalidDay, "'" + std::string(day) + "' is not a valid integer value"};
    }
    const double amount = exact_model::ModelCallCost(reading.stored, *dayNumber);
    return {Kind::kResultLine, "К оплате " + exact_model::ModelWriteAmount(amount, separator.utf8) + "руб.", reading.stored, *dayNumber,
            amount};
}

}  // namespace callcost::fuzz
