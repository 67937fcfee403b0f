// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "batch.h"

#include <new>

namespace callcost {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

InputEnd Batch::AnswerAll(ByteSource& in)
{
    answered_ = 0;
    partial_.Clear();
    InputEnd end;
    try {
        end = Read(in);
    } catch (const std::bad_alloc&) {
        end = {InputEnd::Kind::kOutOfMemory, 0, answered_ + 1};
    }
    partial_.Clear();
    return end;
}

InputEnd Batch::Read(ByteSource& in)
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
        std::string_view rest(chunk_.data(), got.count);
        for (std::size_t newline; (newline = rest.find('\n')) != std::string_view::npos;) {
            const std::string_view piece = rest.substr(0, newline);
            if (partial_.Empty()) {
                AnswerLine(piece);
            } else {
                if (!partial_.Append(piece)) {
                    return {Kind::kOutOfMemory, 0, answered_ + 1};
                }
                AnswerLine(partial_.View());
                partial_.Clear();
            }
            if (writer_.Failed()) {
                return {Kind::kWriteFailed, writer_.Error(), answered_};
            }
            rest.remove_prefix(newline + 1);
        }
        if (!partial_.Append(rest)) {
            return {Kind::kOutOfMemory, 0, answered_ + 1};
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

void Batch::AnswerLine(std::string_view line)
{
    if (answered_ == 0 && line.starts_with(kByteOrderMark)) {
        line.remove_prefix(kByteOrderMark.size());
    }
    writer_.Answer(line);
    ++answered_;
}

}  // namespace callcost
