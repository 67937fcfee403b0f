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
std::int32_t StrToInt(std::string_view text);

}  // namespace callcost
