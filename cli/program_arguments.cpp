// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "cli/program_arguments.h"

namespace callcost {

std::vector<std::string> ProgramArguments(int argc, char** argv) { return {argv + 1, argv + argc}; }

}  // namespace callcost
