// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "cli/help_text.h"

#include "cli/options.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace callcost {
namespace {

constexpr std::string_view kUsage =
    "Usage: callcost-cli [--separator C] DURATION DAY\n"
    "       callcost-cli [--separator C] [--jobs[=N]] [--keep-bom] --batch [FILE...]\n"
    "       callcost-cli --help | --version\n"
    "\n"
    "Prints what a call costs at 0.15 a minute, reduced to 0.8 of that on\n"
    "days 6 and 7, as the line \"К оплате <amount>руб.\".\n"
    "\n";

constexpr std::string_view kAfterOptions =
    "\n"
    "Batch lines are split at the first tab (no tab: an empty day); one\n"
    "trailing CR and a UTF-8 byte-order mark at the start of an input\n"
    "(unless --keep-bom) are dropped. On a terminal, control characters in\n"
    "the texts that error lines repeat are shown as \\xHH, and format\n"
    "characters, line and paragraph separators and combining marks as\n"
    "\\u{HHHH}.\n"
    "\n"
    "Exit status:\n"
    "  0  the result line was written; in batch mode, every input was read\n"
    "     and every answer written, whatever the lines held\n"
    "  1  the input is not valid (its message on standard error), a file\n"
    "     could not be opened or read, memory ran out, or output failed\n"
    "  2  usage error\n";

// The entry's name in a column of this width after two spaces, its
// description's lines beside it.
constexpr std::size_t kNameColumn = 16;

void AppendEntry(std::string& out, std::string_view name, std::string_view description)
{
    out.append("  ").append(name).append(kNameColumn - name.size(), ' ');
    for (std::size_t newline; (newline = description.find('\n')) != std::string_view::npos;) {
        out.append(description.substr(0, newline + 1)).append(2 + kNameColumn, ' ');
        description.remove_prefix(newline + 1);
    }
    out.append(description).append("\n");
}

}  // namespace

std::string HelpText()
{
    std::string text(kUsage);
    AppendEntry(text, "DURATION", "the length of the call in minutes");
    AppendEntry(text, "DAY", "the number of the day of the week");
    for (const OptionEntry& entry : kOptions) {
        AppendEntry(text, entry.synopsis, entry.description);
    }
    return text.append(kAfterOptions);
}

}  // namespace callcost
