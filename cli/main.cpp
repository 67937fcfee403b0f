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
#include "cli/help_text.h"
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
        return WriteOut(callcost::HelpText());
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
