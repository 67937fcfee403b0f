// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "expected_click.h"

#include "exact_model.h"
#include "reference_str_to_int.h"

#include <algorithm>

namespace callcost::fuzz {
namespace {

// No valid duration holds this byte, so as the model's separator it
// matches nothing in a text of ASCII bytes.
constexpr char kUnmatchable = '\x80';

bool IsAscii(char c) { return static_cast<unsigned char>(c) < 0x80; }

}  // namespace

ModelSeparatorReading ModelSeparatorFor(std::string_view text, const FuzzSeparator& separator)
{
    if (separator.ascii) {
        return {true, *separator.ascii};
    }
    return {std::all_of(text.begin(), text.end(), IsAscii), kUnmatchable};
}

std::string ModelAmountText(double amount, const FuzzSeparator& separator)
{
    // The model writes one byte for the separator; "." stands in for it
    // and is then replaced, since no other "." occurs in an amount.
    std::string written = exact_model::ModelWriteAmount(amount, '.');
    if (const std::size_t at = written.find('.'); at != std::string::npos) {
        written.replace(at, 1, separator.utf8);
    }
    return written;
}

ExpectedClick ExpectClick(std::string_view duration, std::string_view day, const FuzzSeparator& separator)
{
    using Kind = ExpectedClick::Kind;
    const ModelSeparatorReading how = ModelSeparatorFor(duration, separator);
    const exact_model::ModelReading reading =
        how.readable ? exact_model::ModelReadDuration(duration, how.separator) : exact_model::ModelReading{};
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
    return {Kind::kResultLine, "К оплате " + ModelAmountText(amount, separator) + "руб.", reading.stored, *dayNumber,
            amount};
}

}  // namespace callcost::fuzz
