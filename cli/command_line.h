// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include "calc/decimal_separator.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace callcost {

// What the console companion was asked to do.
struct CommandLine {
    enum class Mode { kSingle, kBatch, kHelp, kVersion };

    Mode mode = Mode::kSingle;
    std::string duration;
    std::string day;
    std::vector<std::string> files;  // of --batch; none means standard input
    // Of --batch --jobs: how many threads answer the lines, kEveryCore for
    // one a core; without --jobs the lines are answered as they are read,
    // on one thread.
    static constexpr unsigned kEveryCore = 0;
    std::optional<unsigned> jobs;
    // Of --batch --keep-bom: each input is a piece of a file that does not
    // begin it, so a byte-order mark at its start is part of its first line.
    bool keepByteOrderMark = false;
    // The one given with --separator; the regional setting's when absent.
    std::optional<DecimalSeparator> separator;
};

// What is wrong with the arguments, as the usage error says it.
struct UsageError {
    std::string message;
};

// Reads the arguments after the program name. Options begin with "--"; "--"
// alone ends them, so that any text can be a duration or a file. A
// separator that would change what a text means or break an output line is
// refused.
std::variant<CommandLine, UsageError> ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace callcost
