// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include "cli/answer_writer.h"
#include "cli/batch.h"
#include "cli/byte_stream.h"
#include "calc/decimal_separator.h"
#include "cli/line_buffer.h"
#include "cli/transfer_sizes.h"

#include <array>
#include <cstdint>

namespace callcost {

// The batch on this thread: each line is answered as it is read, and
// everything answered is written out before each read.
class OneThreadBatch final : public Batch {
public:
    // With `terminalSafeEcho`, the texts that answers repeat are written
    // so that they cannot control a terminal.
    OneThreadBatch(ByteSink& out, DecimalSeparator separator, bool terminalSafeEcho)
        : writer_(out, separator, terminalSafeEcho)
    {
    }

    InputEnd AnswerAll(ByteSource& in) override;
    bool Failed() const override { return writer_.Failed(); }
    int Error() const override { return writer_.Error(); }

private:
    InputEnd Read(ByteSource& in);
    void AnswerLine(std::string_view line);

    AnswerWriter writer_;
    LineBuffer partial_;  // the start of a line that crosses reads
    std::uint64_t answered_ = 0;
    std::array<char, kReadSize> chunk_{};
};

}  // namespace callcost
