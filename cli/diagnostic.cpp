// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "cli/diagnostic.h"

#include "cli/terminal_safe_text.h"

#include <cstring>
#include <string>

namespace callcost {

void Diagnose(ByteSink& diagnostics, std::string_view message)
{
    const std::string line = "callcost-cli: " + TerminalSafe(message) + "\n";
    diagnostics.Write(line);
}

std::string_view ErrorText(int error) { return std::strerror(error); }

}  // namespace callcost
