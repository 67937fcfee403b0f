// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace callcost::test {

// Every byte of a text visible: printable ASCII as it is, the rest as \xHH,
// cut after `shownBytes` bytes with the whole length named.
std::string Printable(std::string_view text, std::size_t shownBytes);

// The value's lowest `digits` hexadecimal digits, leading zeros kept.
std::string HexDigits(std::uint64_t value, int digits);

}  // namespace callcost::test
