// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "answer_writer.h"

#include "call_cost.h"
#include "error_box_text.h"
#include "terminal_safe_text.h"

namespace callcost {
namespace {

// Answers are written out in pieces of about this size. A longer text that
// an answer repeats is written from where it stands instead of being
// copied into the buffer.
constexpr std::size_t kFlushSize = 1 << 16;

}  // namespace

AnswerWriter::AnswerWriter(ByteSink& sink, DecimalSeparator separator, bool terminalSafeEcho)
    : sink_(sink), separator_(separator), terminalSafeEcho_(terminalSafeEcho)
{
    buffer_.reserve(2 * kFlushSize);
}

void AnswerWriter::Answer(std::string_view line)
{
    if (Failed()) {
        return;
    }
    if (line.ends_with('\r')) {
        line.remove_suffix(1);
    }
    const std::size_t tab = line.find('\t');
    const std::string_view duration = line.substr(0, tab);
    const std::string_view day = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
    switch (TryAppendCostResultLine(buffer_, duration, day, separator_)) {
    case ClickFailure::kNone:
        break;
    case ClickFailure::kInvalidDuration:
        AppendFailure(kInvalidFloatMessage, duration);
        break;
    case ClickFailure::kOverflow:
        buffer_.append(ErrorBoxText(kOverflowMessage));
        break;
    case ClickFailure::kInvalidDay:
        AppendFailure(kInvalidIntegerMessage, day);
        break;
    }
    buffer_ += '\n';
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

void AnswerWriter::AppendFailure(const NamingMessage& message, std::string_view text)
{
    buffer_.append(message.before);
    AppendEcho(text);
    // The period depends on the message's last character only.
    buffer_.append(ErrorBoxText(message.after));
}

void AnswerWriter::AppendEcho(std::string_view text)
{
    if (terminalSafeEcho_) {
        while (!text.empty()) {
            text.remove_prefix(AppendTerminalSafe(buffer_, text, kFlushSize));
            FlushIfFull();
        }
    } else if (text.size() > kFlushSize) {
        if (Flush()) {
            error_ = sink_.Write(text);
        }
    } else {
        buffer_.append(text);
    }
}

void AnswerWriter::FlushIfFull()
{
    if (buffer_.size() >= kFlushSize) {
        Flush();
    }
}

}  // namespace callcost
