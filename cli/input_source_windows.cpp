// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "cli/input_source.h"

#include "cli/console_input.h"

#include <algorithm>
#include <cerrno>
#include <io.h>
#include <string>
#include <windows.h>

namespace callcost {
namespace {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wide characters are UTF-16 units");

// Typed text is read in pieces of at most this many UTF-16 units.
constexpr DWORD kReadUnits = 4096;

// A console, read as it is typed, a line at a time.
class ConsoleSource : public ByteSource {
public:
    explicit ConsoleSource(HANDLE console) : console_(console) {}

    ReadResult Read(std::span<char> into) override
    {
        while (taken_ == pending_.size()) {
            if (typed_.Ended()) {
                return {};
            }
            if (const int error = ReadPiece(); error != 0) {
                return {0, error};
            }
        }
        const std::size_t count = std::min(into.size(), pending_.size() - taken_);
        std::copy_n(pending_.data() + taken_, count, into.data());
        taken_ += count;
        return {count, 0};
    }

private:
    int ReadPiece()
    {
        wchar_t units[kReadUnits];
        DWORD got = 0;
        if (ReadConsoleW(console_, units, kReadUnits, &got, nullptr) == 0) {
            return EIO;
        }
        // Nothing read is a read that Ctrl-C or Ctrl-Break broke off: the
        // input has not ended.
        if (got == 0) {
            return EINTR;
        }
        pending_ = typed_.Take({reinterpret_cast<const char16_t*>(units), got});
        taken_ = 0;
        return 0;
    }

    HANDLE console_;
    ConsoleInput typed_;
    std::string pending_;
    std::size_t taken_ = 0;
};

}  // namespace

std::unique_ptr<ByteSource> InputSource(int fd)
{
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode) != 0) {
        return std::make_unique<ConsoleSource>(handle);
    }
    return std::make_unique<FdSource>(fd);
}

}  // namespace callcost
