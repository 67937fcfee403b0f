// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include <string>
#include <vector>

namespace callcost {

// The arguments after the program's name, in UTF-8. On Windows they are
// read from the command line as UTF-16, so that each arrives as typed
// whatever the code page; elsewhere they are main's own.
std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace callcost
