// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include "cli/byte_stream.h"
#include "calc/decimal_separator.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace callcost {

// How the answer to one batch line "DURATION<TAB>DAY" is written (its
// fields as input_lines.h cuts them): the result line, or the text the
// error box would show, and a newline.
// A long text that an answer repeats is not copied: it is written later
// from where it stands in the line.
class AnswerFormat {
public:
    // With `terminalSafeEcho`, the texts that answers repeat are written
    // so that they cannot control a terminal.
    AnswerFormat(DecimalSeparator separator, bool terminalSafeEcho);

    // What follows the bytes appended for an answer: the text it repeats,
    // when that was too long to copy, and then the rest of the answer.
    struct Rest {
        std::string_view echo;
        std::string_view after;
    };

    // Appends the answer to `out` and returns an empty Rest; or, when the
    // text it repeats would take more than `longestCopied` bytes, appends
    // the answer up to that text and returns the rest.
    Rest Append(std::string& out, std::string_view line, std::size_t longestCopied) const;

    // Writes a text that an answer repeats, made terminal-safe where asked
    // a piece at a time through `scratch`. Returns the errno value of a
    // failed write, else 0.
    int WriteEcho(ByteSink& sink, std::string& scratch, std::string_view echo) const;

private:
    Rest AppendFailure(std::string& out, std::string_view before, std::string_view text, const std::string& after,
                       std::size_t longestCopied) const;

    DecimalSeparator separator_;
    bool terminalSafeEcho_;
    // The fixed texts of the answers, each with its newline.
    std::string afterInvalidFloat_;
    std::string afterInvalidInteger_;
    std::string overflow_;
};

}  // namespace callcost
