// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include <string>
#include <string_view>

namespace callcost {

// The text with what the user typed, between its first and its last
// apostrophe, isolated (U+2068 ... U+2069): it keeps its own direction
// without turning the message's order around it, where a right-to-left
// text would otherwise carry the apostrophes and the words after it along.
// A text that does not begin with an apostrophe is returned as it is.
std::string WithQuotationIsolated(std::string_view text);

}  // namespace callcost
