// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include <string>

namespace callcost {

// What --help shows: the usage, the operands, then every option of the
// parser's table (options.h) in its order, how batch lines are read and
// the exit statuses.
std::string HelpText();

}  // namespace callcost
