// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include "cli/byte_stream.h"

#include <cstdint>

namespace callcost {

// How the reading of one input ended.
struct InputEnd {
    enum class Kind { kEnd, kReadFailed, kWriteFailed, kOutOfMemory };

    Kind kind = Kind::kEnd;
    int error = 0;           // the errno value of a failed read or write
    std::uint64_t line = 0;  // the line that was being read when it failed
};

// Answers the lines of one input after another, as one stream of answers:
// OneThreadBatch on this thread, ParallelBatch on several with the same
// bytes in the same order.
class Batch {
public:
    virtual ~Batch() = default;
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

    // Reads the input to its end and answers each of its lines (as
    // input_lines.h cuts them). Each read's whole lines are answered
    // before the next read, so an answer never waits for more input. When
    // it returns, every answer before the end or the failure is written
    // and none after it: on a failure the lines before it are answered and
    // the line it falls in is not.
    virtual InputEnd AnswerAll(ByteSource& in) = 0;

    // Whether a write failed, and its errno value.
    virtual bool Failed() const = 0;
    virtual int Error() const = 0;

protected:
    Batch() = default;
};

}  // namespace callcost
