// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include "cli/byte_stream.h"
#include "calc/decimal_separator.h"

#include <optional>
#include <string>
#include <vector>

namespace callcost {

// callcost-cli --batch [FILE...] as its --help and manual page describe
// it: the answers go to `out`, the program's own messages (a file that
// cannot be opened or read, a failed write, want of memory) to
// `diagnostics`, and the exit status is returned. `jobs` is --jobs's
// number (0: one a core), none without --jobs. With `keepByteOrderMark`
// (--keep-bom) each input is a piece of a file that does not begin it.
int RunBatchCommand(const std::vector<std::string>& files, DecimalSeparator separator, ByteSink& out,
                    bool terminalSafeEcho, ByteSink& diagnostics, std::optional<unsigned> jobs = std::nullopt,
                    bool keepByteOrderMark = false);

}  // namespace callcost
