// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include <string>
#include <string_view>

namespace callcost {

// What the batch reads from text typed at a console, which gives it as
// UTF-16 in pieces as it is typed: the characters in UTF-8, a lone
// surrogate as U+FFFD, and nothing from a line that begins with Ctrl-Z on:
// that line ends the input, as the system's own programs take it.
class ConsoleInput {
public:
    // The bytes of the next piece. A character split between two pieces
    // is given whole with the second.
    std::string Take(std::u16string_view piece);
    // Whether a line began with Ctrl-Z.
    bool Ended() const { return ended_; }

private:
    char16_t heldBack_ = 0;
    bool atLineStart_ = true;
    bool ended_ = false;
};

}  // namespace callcost
