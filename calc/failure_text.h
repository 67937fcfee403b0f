// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include <string>
#include <string_view>

namespace callcost {

// The text shown for a failure's message, in the window's error box and on
// the console alike: the message with a period appended when its last
// character sorts after ".".
std::string FailureText(std::string_view message);

}  // namespace callcost
