// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "cli/answer_writer.h"

namespace callcost {
namespace {

// Answers are written out in pieces of about this size. A longer text that
// an answer repeats is written from where it stands instead of being
// copied into the buffer.
constexpr std::size_t kFlushSize = 1 << 16;

}  // namespace

AnswerWriter::AnswerWriter(ByteSink& sink, DecimalSeparator separator, bool terminalSafeEcho)
    : sink_(sink), format_(separator, terminalSafeEcho)
{
    buffer_.reserve(2 * kFlushSize);
}

void AnswerWriter::Answer(std::string_view line)
{
    if (Failed()) {
        return;
    }
    const AnswerFormat::Rest rest = format_.Append(buffer_, line, kFlushSize);
    if (!rest.echo.empty()) {
        if (Flush()) {
            error_ = format_.WriteEcho(sink_, buffer_, rest.echo);
        }
        buffer_.append(rest.after);
    }
    FlushIfFull();
}

bool AnswerWriter::Flush()
{
    if (!Failed() && !buffer_.empty()) {
        error_ = sink_.Write(buffer_);
    }
    buffer_.clear();
    return !Failed();
}

void AnswerWriter::FlushIfFull()
{
    if (buffer_.size() >= kFlushSize) {
        Flush();
    }
}

}  // namespace callcost
