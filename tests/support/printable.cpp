// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "tests/support/printable.h"

#include <cstdio>

namespace callcost::test {

std::string Printable(std::string_view text, std::size_t shownBytes)
{
    std::string shown = "\"";
    for (std::size_t i = 0; i < text.size() && i < shownBytes; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte < 0x7F && byte != '"' && byte != '\\') {
            shown += static_cast<char>(byte);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
        }
    }
    shown += '"';
    if (text.size() > shownBytes) {
        shown += " ... (" + std::to_string(text.size()) + " bytes)";
    }
    return shown;
}

std::string HexDigits(std::uint64_t value, int digits)
{
    char text[24];
    std::snprintf(text, sizeof text, "%0*llx", digits, static_cast<unsigned long long>(value));
    return text;
}

}  // namespace callcost::test
