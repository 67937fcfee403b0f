// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include "cli/byte_stream.h"

#include <string_view>

namespace callcost {

// Writes "callcost-cli: " and the message, made terminal-safe, and a
// newline. A failure to write it is not reported: there is nowhere left.
void Diagnose(ByteSink& diagnostics, std::string_view message);

// The system's text for an errno value.
std::string_view ErrorText(int error);

}  // namespace callcost
