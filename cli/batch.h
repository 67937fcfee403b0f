// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include "answer_writer.h"
#include "byte_stream.h"
#include "line_buffer.h"

#include <array>
#include <cstdint>

namespace callcost {

// How the reading of one input ended.
struct InputEnd {
    enum class Kind { kEnd, kReadFailed, kWriteFailed, kOutOfMemory };

    Kind kind = Kind::kEnd;
    int error = 0;           // the errno value of a failed read or write
    std::uint64_t line = 0;  // the line that was being read when it failed
};

// Answers the lines of one input after another, as one stream of answers.
class Batch {
public:
    explicit Batch(AnswerWriter& writer) : writer_(writer) {}

    // Reads the input to its end and answers each line, a last line without
    // a newline included, after dropping one UTF-8 byte-order mark at the
    // input's start. Everything answered is written out before each read,
    // so an answer never waits for more input. On a failure the lines
    // before it are answered and the line it falls in is not.
    InputEnd AnswerAll(ByteSource& in);

private:
    static constexpr std::size_t kChunkSize = 1 << 16;

    InputEnd Read(ByteSource& in);
    void AnswerLine(std::string_view line);

    AnswerWriter& writer_;
    LineBuffer partial_;  // the start of a line that crosses reads
    std::uint64_t answered_ = 0;
    std::array<char, kChunkSize> chunk_{};
};

}  // namespace callcost
