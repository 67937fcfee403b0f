// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include "cli/stop_signal.h"

#include <cstddef>
#include <span>
#include <string_view>

namespace callcost {

// What one read gave: some bytes, the end of the input (no bytes, no
// error), a failure with its errno value, or nothing because the run was
// stopped.
struct ReadResult {
    std::size_t count = 0;
    int error = 0;
    bool stopped = false;
};

// Where the batch reads its bytes from.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Waits for at least one byte, the end or a failure; never gives more
    // than `into` holds.
    virtual ReadResult Read(std::span<char> into) = 0;
    // As Read, unless `stop` is raised before the read or while it waits.
    virtual ReadResult ReadUnless(std::span<char> into, const StopSignal& stop)
    {
        return stop.Raised() ? ReadResult{0, 0, true} : Read(into);
    }
};

// Where the answers go. Write either takes every byte or fails, and gives
// the errno value of the failure (0 when all was written).
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual int Write(std::string_view bytes) = 0;
};

// A file descriptor read with read(2), the bytes as they arrive, so that a
// terminal or a pipe gives each line as soon as it is there.
class FdSource : public ByteSource {
public:
    explicit FdSource(int fd) : fd_(fd) {}
    ReadResult Read(std::span<char> into) override;
    // Waits for the input and for the stop together, where the system can.
    ReadResult ReadUnless(std::span<char> into, const StopSignal& stop) override;

private:
    int fd_;
};

// A file descriptor written with write(2), partial writes completed.
class FdSink : public ByteSink {
public:
    explicit FdSink(int fd) : fd_(fd) {}
    int Write(std::string_view bytes) override;

private:
    int fd_;
};

}  // namespace callcost
