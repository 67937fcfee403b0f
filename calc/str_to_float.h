// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include "decimal_separator.h"
#include "extended.h"

#include <optional>
#include <string_view>

namespace callcost {

// Reads a decimal number: spaces, an optional sign, digits with an optional
// separator and fraction, an optional exponent, spaces. The value is formed
// in extended precision. Nothing for any other text and for a number
// beyond the extended range.
std::optional<Extended> TryStrToFloat(std::string_view text, DecimalSeparator separator);

// The same, throwing EConvertError with
// "'<text>' is not a valid floating point value" where there is nothing.
Extended StrToFloat(std::string_view text, DecimalSeparator separator);

}  // namespace callcost
