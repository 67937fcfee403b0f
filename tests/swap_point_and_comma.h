// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include <string>

namespace callcost {

// Tables of cases are written with "." as separator; for the "," runs the
// two characters trade places, so that a text with the other separator
// stays wrong.
inline std::string SwapPointAndComma(std::string text)
{
    for (char& c : text) {
        c = c == '.' ? ',' : c == ',' ? '.' : c;
    }
    return text;
}

}  // namespace callcost
