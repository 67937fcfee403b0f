// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace oracle {

// The day number as the rules for it read, written for plainness rather
// than speed, to check the library's reader against: nothing for a text
// that is not an integer.
std::optional<std::int32_t> ReferenceStrToInt(std::string_view text);

}  // namespace oracle
