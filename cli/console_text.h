// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include <string>
#include <string_view>

namespace callcost {

// What a console that takes UTF-16 shows for bytes meant for a terminal:
// each well-formed UTF-8 character as itself, and each byte that does not
// begin one as \xHH, as TerminalSafe writes such a byte.
std::u16string ConsoleText(std::string_view bytes);

}  // namespace callcost
