// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include "calc/decimal_separator.h"
#include "calc/utf8.h"

#include <string>
#include <string_view>

namespace callcost {

// Tables of cases are written with "." as separator. For another separator
// every "." becomes its bytes; for "," the commas become points, so that a
// text with the other separator stays wrong.
inline std::string WithSeparator(std::string_view text, DecimalSeparator separator)
{
    const Utf8Bytes encoded = EncodeUtf8(separator);
    std::string localised;
    for (const char c : text) {
        if (c == '.') {
            localised += encoded.View();
        } else if (c == ',' && separator == U',') {
            localised += '.';
        } else {
            localised += c;
        }
    }
    return localised;
}

// Separators of one to four UTF-8 bytes that the tables run with.
inline constexpr DecimalSeparator kTableSeparators[] = {U'.', U',', U'\u066B', U'\u2396', U'\U0001D7CE'};

}  // namespace callcost
