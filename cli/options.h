// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include <array>
#include <string_view>

namespace callcost {

// The options of the command line: one table, which the parser looks every
// option up in and --help lists in its order, so that an option cannot be
// read without being shown.

enum class Option { kBatch, kJobs, kKeepByteOrderMark, kSeparator, kEndOfOptions, kHelp, kVersion };

// How an option is given its value.
enum class OptionValue {
    kNone,      // none: "--batch"
    kRequired,  // the next argument or after "=": "--separator C", "--separator=C"
    kOptional,  // only after "=": "--jobs", "--jobs=N"
};

struct OptionEntry {
    Option option;
    std::string_view name;
    OptionValue value;
    std::string_view synopsis;     // as --help names it
    std::string_view description;  // its lines in --help
};

inline constexpr std::array<OptionEntry, 7> kOptions{{
    {Option::kBatch, "--batch", OptionValue::kNone, "--batch",
     "read lines DURATION<TAB>DAY from the files in order,\n"
     "or from standard input when there is none or the file\n"
     "is -, and write one line for each as soon as it has\n"
     "arrived: the result line or the error text"},
    {Option::kJobs, "--jobs", OptionValue::kOptional, "--jobs[=N]",
     "answer the batch lines on N threads (without N: one\n"
     "for each core), the same output in the same order;\n"
     "N only as --jobs=N: in --jobs N, N is a FILE"},
    {Option::kKeepByteOrderMark, "--keep-bom", OptionValue::kNone, "--keep-bom",
     "keep a byte-order mark at the start of each batch\n"
     "input as part of its first line, as within a file:\n"
     "for pieces of a file cut after a newline, each\n"
     "answered as its lines are in the whole file"},
    {Option::kSeparator, "--separator", OptionValue::kRequired, "--separator C",
     "the decimal separator, one character that is not a\n"
     "digit, space, sign, E, e, control or format character,\n"
     "line or paragraph separator or combining mark\n"
     "(default: that of LC_NUMERIC, else \".\")"},
    {Option::kEndOfOptions, "--", OptionValue::kNone, "--", "end of options, for a duration beginning with --"},
    {Option::kHelp, "--help", OptionValue::kNone, "--help", "show this help and exit"},
    {Option::kVersion, "--version", OptionValue::kNone, "--version", "show the version and exit"},
}};

// The entry of the option named `name` (without any "=VALUE"), or null.
constexpr const OptionEntry* FindOption(std::string_view name)
{
    for (const OptionEntry& entry : kOptions) {
        if (entry.name == name) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace callcost
