// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include "byte_stream.h"
#include "decimal_separator.h"

#include <optional>
#include <string>
#include <vector>

namespace callcost {

// callcost-cli --batch [FILE...]: answers the lines of the files in order,
// "-" or no file at all meaning standard input, and writes the answers to
// `out` and the program's own messages to `diagnostics`. A file that cannot
// be opened is named and skipped. A failed read, a failed write or want of
// memory ends the run once the answers before it are written. Returns the
// exit status: 0 when every input was read and every answer written, else 1.
// With `jobs`, that many threads answer the lines (0: one a core), never
// more than the cores, with the same bytes as one; without, the lines are
// answered as they are read.
int RunBatchCommand(const std::vector<std::string>& files, DecimalSeparator separator, ByteSink& out,
                    bool terminalSafeEcho, ByteSink& diagnostics, std::optional<unsigned> jobs = std::nullopt);

}  // namespace callcost
