// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include "tests/support/printable.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace callcost::fuzz {

// Every byte of a text visible: printable ASCII as it is, the rest as \xHH.
std::string Printable(std::string_view text);

using test::HexDigits;

// Stops the run with both answers shown. libFuzzer takes the abort for a
// crash and keeps the input that caused it.
[[noreturn]] void Disagree(std::string_view input, std::string_view what, std::string_view expected,
                           std::string_view actual);

}  // namespace callcost::fuzz
