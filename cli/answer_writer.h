// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include "cli/answer_format.h"
#include "cli/byte_stream.h"
#include "calc/decimal_separator.h"

#include <string>
#include <string_view>

namespace callcost {

// Writes the answers of batch lines, one output line for each, through a
// buffer. After the first failed write it writes nothing more, so that
// what was written is always a correct beginning of the output.
class AnswerWriter {
public:
    // With `terminalSafeEcho`, the texts that answers repeat are written
    // so that they cannot control a terminal.
    AnswerWriter(ByteSink& sink, DecimalSeparator separator, bool terminalSafeEcho);

    // The answer to one line, as AnswerFormat writes it.
    void Answer(std::string_view line);

    // Writes out what is buffered. False once any write has failed.
    bool Flush();
    bool Failed() const { return error_ != 0; }
    // The errno value of the failed write.
    int Error() const { return error_; }

private:
    void FlushIfFull();

    ByteSink& sink_;
    AnswerFormat format_;
    std::string buffer_;
    int error_ = 0;
};

}  // namespace callcost
