// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "cli/one_thread_batch.h"

#include "cli/input_lines.h"

#include <new>

namespace callcost {

InputEnd OneThreadBatch::AnswerAll(ByteSource& in)
{
    answered_ = 0;
    InputEnd end;
    try {
        end = Read(in);
    } catch (const std::bad_alloc&) {
        end = {InputEnd::Kind::kOutOfMemory, 0, answered_ + 1};
    }
    partial_.Clear();
    writer_.Flush();
    return end;
}

InputEnd OneThreadBatch::Read(ByteSource& in)
{
    using Kind = InputEnd::Kind;
    for (;;) {
        if (!writer_.Flush()) {
            return {Kind::kWriteFailed, writer_.Error(), answered_ + 1};
        }
        const ReadResult got = in.Read(chunk_);
        if (got.error != 0) {
            return {Kind::kReadFailed, got.error, answered_ + 1};
        }
        if (got.count == 0) {
            break;
        }
        const std::string_view read(chunk_.data(), got.count);
        for (std::size_t at = 0; at < read.size();) {
            const InputLine piece = LineAt(read, at);
            at = piece.next;
            // A line that crosses reads is gathered in partial_ until its end.
            const bool crossesReads = !partial_.Empty() || !piece.ended;
            if (crossesReads && !partial_.Append(piece.bytes)) {
                return {Kind::kOutOfMemory, 0, answered_ + 1};
            }
            if (!piece.ended) {
                break;
            }
            AnswerLine(crossesReads ? partial_.View() : piece.bytes);
            partial_.Clear();
            if (writer_.Failed()) {
                return {Kind::kWriteFailed, writer_.Error(), answered_};
            }
        }
    }
    if (!partial_.Empty()) {
        AnswerLine(partial_.View());
    }
    if (!writer_.Flush()) {
        return {Kind::kWriteFailed, writer_.Error(), answered_};
    }
    return {};
}

void OneThreadBatch::AnswerLine(std::string_view line)
{
    writer_.Answer(answered_ == 0 ? WithoutByteOrderMark(line) : line);
    ++answered_;
}

}  // namespace callcost
