// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include <optional>
#include <string>
#include <vector>

namespace callcost {

// What the console companion was asked to do.
struct CommandLine {
    enum class Mode { kSingle, kBatch, kHelp, kVersion };

    Mode mode = Mode::kSingle;
    std::string duration;
    std::string day;
    // The text given with --separator; the regional setting when absent.
    std::optional<std::string> separator;
};

// Reads the arguments after the program name. Options begin with "--"; "--"
// alone ends them, so that any text can be a duration. Returns nothing for
// an unknown option, a missing value or a wrong number of arguments.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace callcost
