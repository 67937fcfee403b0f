// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include "decimal_separator.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace callcost {

// Appends what batch mode writes for one input line "DURATION<TAB>DAY"
// (split at the first tab; no tab means an empty day; one trailing CR is
// dropped): the result line, or the text the error box would show. No
// newline.
void AppendBatchLineOutput(std::string& out, std::string_view line, DecimalSeparator separator);

// Reads lines from `in` until its end and writes one output line for each
// to `out`. A last line without a newline still counts. Returns false when
// reading or writing failed.
bool RunBatch(std::FILE* in, std::FILE* out, DecimalSeparator separator);

}  // namespace callcost
