// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "standard_descriptors.h"

#include <initializer_list>

#if !defined(_WIN32)
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace callcost {

void OccupyClosedStandardDescriptors()
{
#if !defined(_WIN32)
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) {
            continue;
        }
        int ends[2];
        if (::pipe(ends) != 0) {
            continue;
        }
        // A pipe's write end cannot be read, nor its read end written.
        const int failing = fd == STDIN_FILENO ? ends[1] : ends[0];
        if (failing != fd) {
            ::dup2(failing, fd);
            ::close(failing);
        }
        for (const int end : ends) {
            if (end != fd && end != failing) {
                ::close(end);
            }
        }
    }
#endif
}

}  // namespace callcost
