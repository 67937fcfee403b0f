// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "cli/standard_sink.h"

#include "cli/console_text.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <io.h>
#include <string>
#include <windows.h>

namespace callcost {
namespace {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wide characters are UTF-16 units");

// Older consoles refuse a single write much beyond 64 KiB.
constexpr std::size_t kLargestConsoleWrite = 8192;

HANDLE HandleOf(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

bool IsConsole(int fd)
{
    DWORD mode = 0;
    return GetConsoleMode(HandleOf(fd), &mode) != 0;
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

int WriteToConsole(HANDLE console, std::u16string_view text)
{
    while (!text.empty()) {
        std::size_t piece = std::min(text.size(), kLargestConsoleWrite);
        // A character written in two pieces would show as two broken ones.
        if (piece < text.size() && IsHighSurrogate(text[piece - 1])) {
            --piece;
        }
        DWORD written = 0;
        if (WriteConsoleW(console, reinterpret_cast<const wchar_t*>(text.data()), static_cast<DWORD>(piece), &written,
                          nullptr) == 0 ||
            written == 0) {
            return EIO;
        }
        text.remove_prefix(std::min<std::size_t>(written, text.size()));
    }
    return 0;
}

}  // namespace

StandardSink::StandardSink(int fd) : fd_(fd), terminal_(IsConsole(fd)) {}

int StandardSink::Write(std::string_view bytes)
{
    if (!terminal_) {
        return FdSink(fd_).Write(bytes);
    }
    return WriteToConsole(HandleOf(fd_), ConsoleText(bytes));
}

}  // namespace callcost
