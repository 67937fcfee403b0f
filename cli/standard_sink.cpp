// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "cli/standard_sink.h"

#include <unistd.h>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

#include <string>
#endif

namespace callcost {
namespace {

#if defined(__EMSCRIPTEN__)
// emscripten's isatty calls every standard stream a terminal, files and
// pipes too; node, which runs the program, knows.
bool IsTerminal(int fd)
{
    const std::string script = "require('tty').isatty(" + std::to_string(fd) + ") ? 1 : 0";
    return emscripten_run_script_int(script.c_str()) == 1;
}
#else
bool IsTerminal(int fd) { return ::isatty(fd) == 1; }
#endif

}  // namespace

StandardSink::StandardSink(int fd) : fd_(fd), terminal_(IsTerminal(fd)) {}

int StandardSink::Write(std::string_view bytes) { return FdSink(fd_).Write(bytes); }

}  // namespace callcost
