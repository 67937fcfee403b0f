// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "cli/standard_descriptors.h"

#if !defined(_WIN32)
#include "cli/byte_stream.h"
#include "cli/diagnostic.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <unistd.h>
#endif

namespace callcost {

#if !defined(_WIN32)
namespace {

struct StandardStream {
    int fd;
    std::string_view name;
    int failingMode;  // the one direction the stream is not used in
};

constexpr StandardStream kStandardStreams[] = {
    {STDIN_FILENO, "standard input", O_WRONLY},
    {STDOUT_FILENO, "standard output", O_RDONLY},
    {STDERR_FILENO, "standard error", O_RDONLY},
};

bool Closed(int fd) { return ::fcntl(fd, F_GETFD) == -1 && errno == EBADF; }

// A pipe's write end cannot be read, nor its read end written. The pipe
// takes the closed descriptor and one more, so it needs one to spare.
bool OccupyWithAPipe(const StandardStream& stream)
{
    int ends[2];
    if (::pipe(ends) != 0) {
        return false;
    }
    const int failing = stream.failingMode == O_WRONLY ? ends[1] : ends[0];
    if (failing != stream.fd) {
        ::dup2(failing, stream.fd);
    }
    for (const int end : ends) {
        if (end != stream.fd) {
            ::close(end);
        }
    }
    return true;
}

}  // namespace
#endif

bool OccupyClosedStandardDescriptors()
{
#if !defined(_WIN32)
    // In this order each closed one is the lowest free descriptor, the
    // number that open and pipe give first.
    for (const StandardStream& stream : kStandardStreams) {
        if (!Closed(stream.fd)) {
            continue;
        }
        if (::open("/dev/null", stream.failingMode | O_NOCTTY) >= 0) {
            continue;
        }
        const int nullError = errno;
        if (!OccupyWithAPipe(stream)) {
            const int pipeError = errno;
            FdSink diagnostics(STDERR_FILENO);
            Diagnose(diagnostics, "the closed " + std::string(stream.name) +
                                      " cannot be filled: /dev/null: " + std::string(ErrorText(nullError)) +
                                      ", pipe: " + std::string(ErrorText(pipeError)));
            return false;
        }
    }
#endif
    return true;
}

}  // namespace callcost
