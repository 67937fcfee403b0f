// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "failure_text.h"

namespace callcost {

std::string FailureText(std::string_view message)
{
    std::string text(message);
    // Byte order is code point order in UTF-8, so the last byte decides.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') {
        text += '.';
    }
    return text;
}

}  // namespace callcost
