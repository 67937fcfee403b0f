// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace callcost {

// The text shown for a failure's message, in the window's error box and on
// the console alike: the message with a period appended when its last
// character sorts after ".".
std::string FailureText(std::string_view message);

// The text shown for a failure that ended a click, in the window's error
// box and on the page alike: the calculation's message, the what() of any
// other standard exception (a failure to allocate among them), or
// "Unknown exception", each as above.
std::string FailureText(const std::exception_ptr& failure);

}  // namespace callcost
