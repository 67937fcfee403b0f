// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include "calc/decimal_separator.h"
#include "calc/utf8.h"

#include <cstddef>
#include <string>

namespace callcost {

// A double in general format with at most 15 significant digits: fixed
// notation for decimal exponents from -3 to 15, scientific otherwise
// ("1.5E-5", "1.5E15"); no thousands separators; zero is "0". For example:
//   FloatToStr(1.875, ',') → "1,875"
//   FloatToStr(0.1, '.') → "0.1"
//   FloatToStr(0.30000000000000004, '.') → "0.3"  fifteen digits, the last one rounded
//   FloatToStr(-0.0001234, '.') → "-0.0001234"
//   FloatToStr(0.00001, '.') → "1E-5"
//   FloatToStr(123456789012345, '.') → "123456789012345"
//   FloatToStr(1234567890123456, '.') → "1.23456789012346E15"
//   FloatToStr(-0, '.') → "0"
std::string FloatToStr(double value, DecimalSeparator separator);

// Room for FloatToStr's longest text and the whole-word copies that write
// it: a sign, fifteen digits, up to three zeros, a separator of up to four
// bytes, "E-" and three exponent digits, and slack.
inline constexpr std::size_t kFloatTextRoom = 48;

// FloatToStr's text written at `out`, which has kFloatTextRoom bytes;
// returns the end of the text. For writing many amounts into one buffer.
char* WriteFloatText(char* out, double value, const Utf8Bytes& separator);

}  // namespace callcost
