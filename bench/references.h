// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include "bench/inputs.h"

#include <array>
#include <string>

namespace callcost::bench {

// The result line of a call as an engineer would first write it, with one
// allocation as ours: the C library's strtod, strtol and
// snprintf("%.15g"), or the C++ library's from_chars and to_chars with 15
// digits. Both round once where callcost rounds at every step, and know
// only ".". A text that is not a whole number throws.
std::string StrtodSnprintfLine(const TypedCall& call);
std::string FromCharsToCharsLine(const TypedCall& call);

using AmountBuffer = std::array<char, 32>;

// An amount with 15 significant digits: snprintf("%.15g"), or to_chars in
// general format.
AmountBuffer SnprintfAmount(double amount);
AmountBuffer ToCharsAmount(double amount);

}  // namespace callcost::bench
