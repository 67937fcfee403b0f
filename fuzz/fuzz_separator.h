// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include "calc/decimal_separator.h"

#include <array>
#include <string>
#include <string_view>

namespace callcost::fuzz {

// The decimal separator a fuzz input asks for, from one of its bytes.
struct FuzzSeparator {
    DecimalSeparator code = kDefaultDecimalSeparator;
    std::string utf8 = ".";  // as read in a duration and written into an amount
};

// A byte below 0x80 is itself the separator, whatever it is: a digit, a
// space, "E" or NUL included, since the reader must cope with any setting.
// The other bytes pick one of four separators outside ASCII, one for each
// length of their UTF-8 form.
inline FuzzSeparator SeparatorFromByte(unsigned char byte)
{
    struct Wide {
        DecimalSeparator code;
        std::string_view utf8;
    };
    static constexpr std::array<Wide, 4> kWide{{
        {U'\u00B7', "\u00B7"},
        {U'\u066B', "\u066B"},
        {U'\u2396', "\u2396"},
        {U'\U0001D242', "\U0001D242"},
    }};
    if (byte < 0x80) {
        const char c = static_cast<char>(byte);
        return {static_cast<DecimalSeparator>(byte), std::string(1, c)};
    }
    const Wide& wide = kWide[byte % kWide.size()];
    return {wide.code, std::string(wide.utf8)};
}

}  // namespace callcost::fuzz
