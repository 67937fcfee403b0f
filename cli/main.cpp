// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// callcost-cli: the cost of a call from the command line, or of every line
// of files of calls, with the same texts and messages as the window.

#include "cli/batch_command.h"
#include "calc/call_cost.h"
#include "cli/command_line.h"
#include "cli/diagnostic.h"
#include "calc/failure_text.h"
#include "calc/exceptions.h"
#include "cli/program_arguments.h"
#include "calc/regional_separator.h"
#include "cli/standard_descriptors.h"
#include "cli/standard_sink.h"
#include "cli/terminal_safe_text.h"

#include <cstdio>
#include <new>
#include <string>
#include <unistd.h>
#include <variant>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

constexpr std::string_view kUsage =
    "Usage: callcost-cli [--separator C] DURATION DAY\n"
    "       callcost-cli [--separator C] [--jobs[=N]] [--keep-bom] --batch [FILE...]\n"
    "       callcost-cli --help | --version\n";

constexpr std::string_view kHelp =
    "Prints what a call costs at 0.15 a minute, reduced to 0.8 of that on\n"
    "days 6 and 7, as the line \"К оплате <amount>руб.\".\n"
    "\n"
    "  DURATION        the length of the call in minutes\n"
    "  DAY             the number of the day of the week\n"
    "  --batch         read lines DURATION<TAB>DAY from the files in order,\n"
    "                  or from standard input when there is none or the file\n"
    "                  is -, and write one line for each as soon as it has\n"
    "                  arrived: the result line or the error text\n"
    "  --jobs[=N]      answer the batch lines on N threads (without N: one\n"
    "                  for each core), the same output in the same order;\n"
    "                  N only as --jobs=N: in --jobs N, N is a FILE\n"
    "  --keep-bom      keep a byte-order mark at the start of each batch\n"
    "                  input as part of its first line, as within a file:\n"
    "                  for pieces of a file cut after a newline, each\n"
    "                  answered as its lines are in the whole file\n"
    "  --separator C   the decimal separator, one character that is not a\n"
    "                  digit, space, sign, E, e, control or format character,\n"
    "                  line or paragraph separator or combining mark\n"
    "                  (default: that of LC_NUMERIC, else \".\")\n"
    "  --              end of options, for a duration beginning with --\n"
    "  --help          show this help and exit\n"
    "  --version       show the version and exit\n"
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

constexpr std::string_view kVersion =
    "callcost-cli (callcost) " CALLCOST_VERSION "\n"
    "Copyright 2026 the callcost authors\n"
    "License MIT: <https://opensource.org/licenses/MIT>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

// Writes the text to standard output; on a failure says so and gives the
// failure's exit status.
int WriteOut(std::string_view text, int status = 0)
{
    callcost::StandardSink out(STDOUT_FILENO);
    if (const int error = out.Write(text); error != 0) {
        callcost::StandardSink diagnostics(STDERR_FILENO);
        callcost::Diagnose(diagnostics, "write error: " + std::string(callcost::ErrorText(error)));
        return kExitFailure;
    }
    return status;
}

int ReportUsageError(std::string_view message)
{
    callcost::StandardSink diagnostics(STDERR_FILENO);
    callcost::Diagnose(diagnostics, message);
    diagnostics.Write("Try 'callcost-cli --help' for more information.\n");
    return kExitUsage;
}

int Single(const callcost::CommandLine& command, callcost::DecimalSeparator separator)
{
    std::string line;
    try {
        line = callcost::CostResultLine(command.duration, command.day, separator);
    } catch (const callcost::Exception& failure) {
        const std::string text = callcost::FailureText(failure.Message());
        callcost::StandardSink diagnostics(STDERR_FILENO);
        diagnostics.Write((diagnostics.Terminal() ? callcost::TerminalSafe(text) : text) + "\n");
        return kExitFailure;
    }
    return WriteOut(line + "\n");
}

int Run(const std::vector<std::string>& arguments)
{
    using callcost::CommandLine;
    const auto parsed = callcost::ParseCommandLine(arguments);
    if (const auto* error = std::get_if<callcost::UsageError>(&parsed)) {
        return ReportUsageError(error->message);
    }
    const CommandLine& command = std::get<CommandLine>(parsed);
    switch (command.mode) {
    case CommandLine::Mode::kHelp:
        return WriteOut(std::string(kUsage) + "\n" + std::string(kHelp));
    case CommandLine::Mode::kVersion:
        return WriteOut(kVersion);
    case CommandLine::Mode::kSingle:
    case CommandLine::Mode::kBatch:
        break;
    }
    // The locale is read only when no separator is given: reading it takes
    // longer than answering.
    const callcost::DecimalSeparator separator =
        command.separator ? *command.separator : callcost::RegionalDecimalSeparator();
    if (command.mode == CommandLine::Mode::kSingle) {
        return Single(command, separator);
    }
    callcost::StandardSink out(STDOUT_FILENO);
    callcost::StandardSink diagnostics(STDERR_FILENO);
    return callcost::RunBatchCommand(command.files, separator, out, out.Terminal(), diagnostics, command.jobs,
                                     command.keepByteOrderMark);
}

}  // namespace

int main(int argc, char** argv)
{
#if defined(_WIN32)
    // The bytes in and out are the lines themselves, and the messages are
    // those of every other system: no CR is added or taken.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    try {
        if (!callcost::OccupyClosedStandardDescriptors()) {
            return kExitFailure;
        }
        return Run(callcost::ProgramArguments(argc, argv));
    } catch (const std::bad_alloc&) {
        callcost::StandardSink diagnostics(STDERR_FILENO);
        callcost::Diagnose(diagnostics, "out of memory");
        return kExitFailure;
    }
}
