// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "cli/command_line.h"

#include "cli/options.h"
#include "calc/utf8.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace callcost {
namespace {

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

std::optional<UsageError> SetSeparator(CommandLine& command, const std::optional<std::string>& value)
{
    if (!value) {
        return UsageError{"option '--separator' needs a character"};
    }
    auto separator = ReadSeparator(*value);
    if (const auto* error = std::get_if<UsageError>(&separator)) {
        return *error;
    }
    command.separator = std::get<DecimalSeparator>(separator);
    return std::nullopt;
}

std::optional<UsageError> SetJobs(CommandLine& command, const std::optional<std::string>& value)
{
    if (!value) {
        command.jobs = CommandLine::kEveryCore;
        return std::nullopt;
    }
    auto jobs = ReadJobs(*value);
    if (const auto* error = std::get_if<UsageError>(&jobs)) {
        return *error;
    }
    command.jobs = std::get<unsigned>(jobs);
    return std::nullopt;
}

// An option as given: its entry in the table, and its value when it has
// one.
struct GivenOption {
    const OptionEntry* entry = nullptr;
    std::optional<std::string> value;
};

// The option that `arguments[i]` names, with the value after its "=" or,
// for an option that needs one, in the next argument (and then `i` moves
// on to it). No entry for an option not in the table, or with a value it
// does not take.
GivenOption ReadOption(const std::vector<std::string>& arguments, std::size_t& i)
{
    const std::string& argument = arguments[i];
    const std::size_t equals = argument.find('=');
    const OptionEntry* entry = FindOption(std::string_view(argument).substr(0, equals));
    if (entry == nullptr || (equals != std::string::npos && entry->value == OptionValue::kNone)) {
        return {};
    }
    if (equals != std::string::npos) {
        return {entry, argument.substr(equals + 1)};
    }
    if (entry->value == OptionValue::kRequired && i + 1 < arguments.size()) {
        return {entry, arguments[++i]};
    }
    return {entry, std::nullopt};
}

// What an option does to the command.
std::optional<UsageError> Apply(CommandLine& command, const GivenOption& given)
{
    switch (given.entry->option) {
    case Option::kBatch:
        command.mode = CommandLine::Mode::kBatch;
        break;
    case Option::kHelp:
        command.mode = CommandLine::Mode::kHelp;
        break;
    case Option::kVersion:
        command.mode = CommandLine::Mode::kVersion;
        break;
    case Option::kJobs:
        return SetJobs(command, given.value);
    case Option::kKeepByteOrderMark:
        command.keepByteOrderMark = true;
        break;
    case Option::kSeparator:
        return SetSeparator(command, given.value);
    case Option::kEndOfOptions:
        break;  // the loop's own: what follows are arguments
    }
    return std::nullopt;
}

}  // namespace

std::variant<CommandLine, UsageError> ParseCommandLine(const std::vector<std::string>& arguments)
{
    CommandLine command;
    std::vector<std::string> positional;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (optionsEnded || !arguments[i].starts_with("--")) {
            positional.push_back(arguments[i]);
            continue;
        }
        const std::string& argument = arguments[i];
        const GivenOption given = ReadOption(arguments, i);
        if (given.entry == nullptr) {
            return UsageError{"unknown option '" + argument + "'"};
        }
        if (given.entry->option == Option::kEndOfOptions) {
            optionsEnded = true;
        } else if (const std::optional<UsageError> error = Apply(command, given)) {
            return *error;
        } else if (command.mode == CommandLine::Mode::kHelp || command.mode == CommandLine::Mode::kVersion) {
            return command;  // whatever follows is not read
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
