// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// callcost-cli: the cost of a call from the command line, or of every line
// of a file of calls, with the same texts and messages as the window.

#include "batch.h"
#include "call_cost.h"
#include "command_line.h"
#include "error_box_text.h"
#include "exceptions.h"
#include "regional_separator.h"

#include <cstdio>
#include <optional>
#include <string>

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

constexpr const char* kUsage =
    "Usage: callcost-cli [--separator C] DURATION DAY\n"
    "       callcost-cli [--separator C] --batch\n"
    "       callcost-cli --help | --version\n";

constexpr const char* kHelp =
    "Prints what a call costs at 0.15 a minute, reduced to 0.8 of that on\n"
    "days 6 and 7, as the line \"К оплате <amount>руб.\".\n"
    "\n"
    "  DURATION        the length of the call in minutes\n"
    "  DAY             the number of the day of the week\n"
    "  --batch         read lines DURATION<TAB>DAY from standard input and\n"
    "                  write one line for each: the result or the error\n"
    "  --separator C   the decimal separator, one character (default: the\n"
    "                  regional setting, LC_NUMERIC)\n"
    "  --              end of options, for a duration beginning with --\n"
    "\n"
    "Exit status: 0 on success, 1 when the input is not valid (its message\n"
    "on standard error) or input or output failed, 2 on a usage error.\n";

int UsageError()
{
    std::fputs(kUsage, stderr);
    return kExitUsage;
}

}  // namespace

int main(int argc, char** argv)
{
    using callcost::CommandLine;

    const std::optional<CommandLine> command = callcost::ParseCommandLine({argv + 1, argv + argc});
    if (!command) {
        return UsageError();
    }
    switch (command->mode) {
    case CommandLine::Mode::kHelp:
        std::fputs(kUsage, stdout);
        std::fputs("\n", stdout);
        std::fputs(kHelp, stdout);
        return 0;
    case CommandLine::Mode::kVersion:
        std::puts("callcost-cli " CALLCOST_VERSION);
        return 0;
    case CommandLine::Mode::kSingle:
    case CommandLine::Mode::kBatch:
        break;
    }

    callcost::DecimalSeparator separator = callcost::RegionalDecimalSeparator();
    if (command->separator) {
        const std::optional<char32_t> given = callcost::SingleCharacter(*command->separator);
        if (!given || !callcost::IsUsableDecimalSeparator(*given)) {
            std::fputs("callcost-cli: --separator takes exactly one character\n", stderr);
            return UsageError();
        }
        separator = *given;
    }

    if (command->mode == CommandLine::Mode::kBatch) {
        if (!callcost::RunBatch(stdin, stdout, separator)) {
            std::perror("callcost-cli");
            return kExitFailure;
        }
        return 0;
    }
    try {
        const std::string line = callcost::CostResultLine(command->duration, command->day, separator);
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
    } catch (const callcost::Exception& failure) {
        const std::string text = callcost::ErrorBoxText(failure.Message());
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fputc('\n', stderr);
        return kExitFailure;
    }
    return std::fflush(stdout) == 0 ? 0 : kExitFailure;
}
