// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "cli/command_line.h"

#include "calc/utf8.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace callcost {
namespace {

constexpr std::string_view kSeparatorOption = "--separator";
constexpr std::string_view kJobsOption = "--jobs";
constexpr std::string_view kKeepByteOrderMarkOption = "--keep-bom";
constexpr unsigned kMostJobs = 1024;

// The character as a reader sees it, and its code point, so that a tab or
// a newline is named visibly.
std::string Named(DecimalSeparator character)
{
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
    return "'" + std::string(EncodeUtf8(character).View()) + "' (" + code + ")";
}

std::variant<DecimalSeparator, UsageError> ReadSeparator(const std::string& value)
{
    const std::optional<DecimalSeparator> character = DecodeUtf8Character(value);
    if (!character) {
        return UsageError{"--separator takes one character, not '" + value + "'"};
    }
    if (!IsUsableDecimalSeparator(*character)) {
        return UsageError{"cannot use " + Named(*character) +
                          " as the decimal separator: digits, spaces, signs, 'E', 'e', control and "
                          "format characters, line and paragraph separators and combining marks would "
                          "change what a number or a line means"};
    }
    return *character;
}

std::variant<unsigned, UsageError> ReadJobs(const std::string& value)
{
    unsigned jobs = 0;
    for (const char digit : value) {
        if (digit < '0' || digit > '9' || jobs > kMostJobs) {
            jobs = kMostJobs + 1;
            break;
        }
        jobs = jobs * 10 + static_cast<unsigned>(digit - '0');
    }
    if (value.empty() || jobs == 0 || jobs > kMostJobs) {
        return UsageError{"--jobs takes a number of threads from 1 to " + std::to_string(kMostJobs) + ", not '" +
                          value + "'"};
    }
    return jobs;
}

}  // namespace

std::variant<CommandLine, UsageError> ParseCommandLine(const std::vector<std::string>& arguments)
{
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
        } else if (argument == kSeparatorOption || argument.starts_with(std::string(kSeparatorOption) + "=")) {
            std::string value;
            if (argument != kSeparatorOption) {
                value = argument.substr(kSeparatorOption.size() + 1);
            } else if (++i < arguments.size()) {
                value = arguments[i];
            } else {
                return UsageError{"option '--separator' needs a character"};
            }
            auto separator = ReadSeparator(value);
            if (const auto* error = std::get_if<UsageError>(&separator)) {
                return *error;
            }
            command.separator = std::get<DecimalSeparator>(separator);
        } else if (argument == kKeepByteOrderMarkOption) {
            command.keepByteOrderMark = true;
        } else if (argument == kJobsOption) {
            command.jobs = CommandLine::kEveryCore;
        } else if (argument.starts_with(std::string(kJobsOption) + "=")) {
            auto jobs = ReadJobs(argument.substr(kJobsOption.size() + 1));
            if (const auto* error = std::get_if<UsageError>(&jobs)) {
                return *error;
            }
            command.jobs = std::get<unsigned>(jobs);
        } else {
            return UsageError{"unknown option '" + argument + "'"};
        }
    }
    if (command.mode == CommandLine::Mode::kBatch) {
        command.files = std::move(positional);
        return command;
    }
    if (command.jobs) {
        return UsageError{"option '--jobs' is for --batch"};
    }
    if (command.keepByteOrderMark) {
        return UsageError{"option '--keep-bom' is for --batch"};
    }
    if (positional.empty()) {
        return UsageError{"missing DURATION"};
    }
    if (positional.size() == 1) {
        return UsageError{"missing DAY"};
    }
    if (positional.size() > 2) {
        return UsageError{"too many arguments"};
    }
    command.duration = positional[0];
    command.day = positional[1];
    return command;
}

}  // namespace callcost
