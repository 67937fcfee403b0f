// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "command_line.h"

#include <string_view>

namespace callcost {

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& arguments)
{
    constexpr std::string_view kSeparatorOption = "--separator";
    CommandLine command;
    std::vector<std::string> positional;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (optionsEnded || !argument.starts_with("--")) {
            positional.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--batch") {
            command.mode = CommandLine::Mode::kBatch;
        } else if (argument == "--help") {
            command.mode = CommandLine::Mode::kHelp;
            return command;
        } else if (argument == "--version") {
            command.mode = CommandLine::Mode::kVersion;
            return command;
        } else if (argument == kSeparatorOption) {
            if (++i == arguments.size()) {
                return std::nullopt;
            }
            command.separator = arguments[i];
        } else if (argument.starts_with(std::string(kSeparatorOption) + "=")) {
            command.separator = argument.substr(kSeparatorOption.size() + 1);
        } else {
            return std::nullopt;
        }
    }
    if (command.mode == CommandLine::Mode::kBatch) {
        return positional.empty() ? std::optional(command) : std::nullopt;
    }
    if (positional.size() != 2) {
        return std::nullopt;
    }
    command.duration = positional[0];
    command.day = positional[1];
    return command;
}

}  // namespace callcost
