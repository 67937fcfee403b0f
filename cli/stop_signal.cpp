// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "cli/stop_signal.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/eventfd.h>
#include <unistd.h>
#elif !defined(_WIN32)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace callcost {

StopSignal::StopSignal()
{
#if defined(__linux__)
    readFd_ = writeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
#elif !defined(_WIN32)
    int ends[2];
    if (::pipe(ends) == 0) {
        for (const int fd : ends) {
            ::fcntl(fd, F_SETFD, FD_CLOEXEC);
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        }
        readFd_ = ends[0];
        writeFd_ = ends[1];
    }
#endif
}

StopSignal::~StopSignal()
{
#if !defined(_WIN32)
    if (readFd_ >= 0) {
        ::close(readFd_);
    }
    if (writeFd_ >= 0 && writeFd_ != readFd_) {
        ::close(writeFd_);
    }
#endif
}

void StopSignal::Raise()
{
    raised_.store(true, std::memory_order_release);
#if !defined(_WIN32)
    if (writeFd_ >= 0) {
        // Full or not, the descriptor is readable: the result does not matter.
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(writeFd_, &one, sizeof one);
    }
#endif
}

}  // namespace callcost
