// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "cli/byte_stream.h"

#include <cerrno>
#include <climits>
#include <unistd.h>

#if !defined(_WIN32)
#include <poll.h>
#endif

namespace callcost {
namespace {

// Some systems take no more than INT_MAX bytes in one call.
constexpr std::size_t kLargestTransfer = INT_MAX / 2;

#if defined(_WIN32)
using TransferSize = unsigned;
#else
using TransferSize = std::size_t;
#endif

// Whether a failed transfer should be tried again: it was interrupted, or
// the descriptor was left non-blocking by whoever opened it, and waiting
// until it is ready is what a blocking one would have done.
bool TryAgain([[maybe_unused]] int fd, [[maybe_unused]] bool reading)
{
    if (errno == EINTR) {
        return true;
    }
#if !defined(_WIN32)
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
        pollfd wait{fd, static_cast<short>(reading ? POLLIN : POLLOUT), 0};
        return ::poll(&wait, 1, -1) >= 0 || errno == EINTR;
    }
#endif
    return false;
}

}  // namespace

ReadResult FdSource::Read(std::span<char> into)
{
    const std::size_t wanted = into.size() < kLargestTransfer ? into.size() : kLargestTransfer;
    for (;;) {
        const auto got = ::read(fd_, into.data(), static_cast<TransferSize>(wanted));
        if (got >= 0) {
            return {static_cast<std::size_t>(got), 0};
        }
        if (!TryAgain(fd_, true)) {
            return {0, errno};
        }
    }
}

ReadResult FdSource::ReadUnless(std::span<char> into, const StopSignal& stop)
{
#if !defined(_WIN32)
    const std::size_t wanted = into.size() < kLargestTransfer ? into.size() : kLargestTransfer;
    for (;;) {
        if (stop.Raised()) {
            return {0, 0, true};
        }
        if (stop.WaitDescriptor() >= 0) {
            pollfd wait[2] = {{fd_, POLLIN, 0}, {stop.WaitDescriptor(), POLLIN, 0}};
            if (::poll(wait, 2, -1) < 0 && errno != EINTR) {
                return {0, errno};
            }
            if (wait[1].revents != 0) {
                return {0, 0, true};
            }
            if (wait[0].revents == 0) {
                continue;
            }
        }
        const auto got = ::read(fd_, into.data(), wanted);
        if (got >= 0) {
            return {static_cast<std::size_t>(got), 0};
        }
        // A non-blocking input that is not ready is waited for by the poll
        // above, where there is one.
        const bool again = stop.WaitDescriptor() >= 0 ? errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK
                                                      : TryAgain(fd_, true);
        if (!again) {
            return {0, errno};
        }
    }
#else
    return stop.Raised() ? ReadResult{0, 0, true} : Read(into);
#endif
}

int FdSink::Write(std::string_view bytes)
{
    while (!bytes.empty()) {
        const std::size_t wanted = bytes.size() < kLargestTransfer ? bytes.size() : kLargestTransfer;
        const auto written = ::write(fd_, bytes.data(), static_cast<TransferSize>(wanted));
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
        } else if (written == 0) {
            return EIO;
        } else if (!TryAgain(fd_, false)) {
            return errno;
        }
    }
    return 0;
}

}  // namespace callcost
