// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include <string>
#include <string_view>

namespace callcost {

// The text an error box shows for a failure's message: the message with a
// period appended when its last character sorts after ".".
std::string ErrorBoxText(std::string_view message);

}  // namespace callcost
