// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "cli/answer_writer.h"

#include "cli/transfer_sizes.h"

namespace callcost {

AnswerWriter::AnswerWriter(ByteSink& sink, DecimalSeparator separator, bool terminalSafeEcho)
    : sink_(sink), format_(separator, terminalSafeEcho)
{
    buffer_.reserve(2 * kWriteSize);
}

void AnswerWriter::Answer(std::string_view line)
{
    if (Failed()) {
        return;
    }
    const AnswerFormat::Rest rest = format_.Append(buffer_, line, kWriteSize);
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
    if (buffer_.size() >= kWriteSize) {
        Flush();
    }
}

}  // namespace callcost
