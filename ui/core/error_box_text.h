// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace callcost {

// What the error box says for an exception that left an event handler, in
// UTF-8: the calculation's message with the final period of FailureText,
// the text of any other exception, or "Unknown exception".
std::string ErrorBoxText(std::exception_ptr exception);

// The text with what the user typed, between its first and its last
// apostrophe, isolated (U+2068 ... U+2069): it keeps its own direction
// without turning the message's order around it, where a right-to-left
// text would otherwise carry the apostrophes and the words after it along.
// A text that does not begin with an apostrophe is returned as it is.
std::string WithQuotationIsolated(std::string_view text);

}  // namespace callcost
