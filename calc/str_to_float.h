// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include "calc/decimal_separator.h"
#include "calc/extended.h"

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
// For example (an extended value as a number it is exactly, or as its
// stored form, sign and exponent : significand):
//   StrToFloat(" -1.5e3 ", '.') → -1500
//   StrToFloat("12,5", ',') → 12.5
//   StrToFloat("0.1", '.') → 0x3FFB:CCCCCCCCCCCCCCCD  the nearest to 0.1 of 64 bits
//   StrToFloat("18446744073709551615", '.') → 18446744073709551615  more bits than a double has
//   StrToFloat(".", '.') → 0  the separator alone is a number
//   StrToFloat("1e", '.') → 1  and so is an exponent without digits
//   StrToFloat("1,5", '.') → EConvertError "'1,5' is not a valid floating point value"
//   StrToFloat("1 000", '.') → EConvertError  no thousands separators
//   StrToFloat("\t1", '.') → EConvertError  spaces only, no other white space
//   StrToFloat("1E4999", '.') → EConvertError  beyond the extended range
Extended StrToFloat(std::string_view text, DecimalSeparator separator);

// TryStrToFloat's number stored in a double, rounded to nearest, ties to
// even: as TryStoreAsDouble stores it, but infinite where that gives
// nothing. For a reader that stores what it reads: the extended value is
// rounded where it is formed, and a whole number of up to 18 digits, which
// it holds exactly, is converted to the double at once.
std::optional<double> TryStrToFloatStored(std::string_view text, DecimalSeparator separator);

}  // namespace callcost
