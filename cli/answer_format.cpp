// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "cli/answer_format.h"

#include "calc/call_cost.h"
#include "calc/failure_messages.h"
#include "calc/failure_text.h"
#include "cli/input_lines.h"
#include "cli/terminal_safe_text.h"
#include "cli/transfer_sizes.h"

namespace callcost {

AnswerFormat::AnswerFormat(DecimalSeparator separator, bool terminalSafeEcho)
    : separator_(separator),
      terminalSafeEcho_(terminalSafeEcho),
      afterInvalidFloat_(FailureText(kInvalidFloatMessage.after) + "\n"),
      afterInvalidInteger_(FailureText(kInvalidIntegerMessage.after) + "\n"),
      overflow_(FailureText(kOverflowMessage) + "\n")
{
}

AnswerFormat::Rest AnswerFormat::Append(std::string& out, std::string_view line, std::size_t longestCopied) const
{
    const auto [duration, day] = FieldsOf(LineText(line));
    switch (TryAppendCostResultLine(out, duration, day, separator_)) {
    case ResultLineFailure::kNone:
        break;
    case ResultLineFailure::kInvalidDuration:
        return AppendFailure(out, kInvalidFloatMessage.before, duration, afterInvalidFloat_, longestCopied);
    case ResultLineFailure::kOverflow:
        out.append(overflow_);
        return {};
    case ResultLineFailure::kInvalidDay:
        return AppendFailure(out, kInvalidIntegerMessage.before, day, afterInvalidInteger_, longestCopied);
    }
    out += '\n';
    return {};
}

AnswerFormat::Rest AnswerFormat::AppendFailure(std::string& out, std::string_view before, std::string_view text,
                                               const std::string& after, std::size_t longestCopied) const
{
    out.append(before);
    const std::size_t copied = terminalSafeEcho_ ? text.size() * kMostTerminalSafeGrowth : text.size();
    if (copied > longestCopied) {
        return {text, after};
    }
    if (terminalSafeEcho_) {
        AppendTerminalSafe(out, text, text.size());
    } else {
        out.append(text);
    }
    out.append(after);
    return {};
}

int AnswerFormat::WriteEcho(ByteSink& sink, std::string& scratch, std::string_view echo) const
{
    if (!terminalSafeEcho_) {
        return sink.Write(echo);
    }
    while (!echo.empty()) {
        scratch.clear();
        echo.remove_prefix(AppendTerminalSafe(scratch, echo, kWriteSize));
        if (const int error = sink.Write(scratch); error != 0) {
            return error;
        }
    }
    scratch.clear();
    return 0;
}

}  // namespace callcost
