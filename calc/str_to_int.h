// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include <cstdint>
#include <string_view>

namespace callcost {

// Reads a signed 32-bit integer: spaces, an optional sign, then decimal
// digits or a hexadecimal pattern after "$", "x", "X", "0x" or "0X", and
// nothing after. Throws EConvertError with
// "'<text>' is not a valid integer value" for any other text.
std::int32_t StrToInt(std::string_view text);

}  // namespace callcost
