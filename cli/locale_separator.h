// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include "decimal_separator.h"

#include <optional>
#include <string_view>

namespace callcost {

// The one character of a text in the C library's current multibyte
// encoding (LC_CTYPE), or nothing when the text is not exactly one.
std::optional<char32_t> SingleCharacter(std::string_view multibyte);

// The decimal separator of the C library's current LC_NUMERIC, "." when
// it is not exactly one character.
DecimalSeparator LocaleDecimalSeparator();

}  // namespace callcost
