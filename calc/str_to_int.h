// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace callcost {

// Reads a signed 32-bit integer: spaces, an optional sign, then decimal
// digits or a hexadecimal pattern after "$", "x", "X", "0x" or "0X", and
// nothing after. Nothing for any other text.
std::optional<std::int32_t> TryStrToInt(std::string_view text);

// The same, throwing EConvertError with
// "'<text>' is not a valid integer value" where there is nothing.
// For example:
//   StrToInt("  +6") → 6
//   StrToInt("-0x10") → -16
//   StrToInt("$FFFFFFFF") → -1  a hexadecimal pattern is the integer's 32 bits
//   StrToInt("2147483647") → 2147483647
//   StrToInt("2147483648") → EConvertError  beyond 32 bits
//   StrToInt("6 ") → EConvertError "'6 ' is not a valid integer value"
//   StrToInt("1e3") → EConvertError
std::int32_t StrToInt(std::string_view text);

}  // namespace callcost
