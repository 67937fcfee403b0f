// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "cli/terminal_safe_text.h"

#include "calc/decimal_separator.h"
#include "calc/utf8.h"

#include <array>
#include <optional>

namespace callcost {
namespace {

bool IsTerminalControl(char32_t character)
{
    return (character < 0x20 && character != U'\t') || (character >= 0x7F && character <= 0x9F);
}

constexpr std::array<char, 16> kHex{'0', '1', '2', '3', '4', '5', '6', '7',
                                    '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};

void AppendEscaped(std::string& out, std::string_view bytes)
{
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        out += "\\x";
        out += kHex[byte >> 4];
        out += kHex[byte & 0xF];
    }
}

// A character that would end, reorder or join the line, by its code point.
void AppendCodePoint(std::string& out, char32_t character)
{
    out += "\\u{";
    int shift = 20;
    while (shift > 0 && (character >> shift) == 0) {
        shift -= 4;
    }
    for (; shift >= 0; shift -= 4) {
        out += kHex[(character >> shift) & 0xF];
    }
    out += '}';
}

}  // namespace

std::size_t AppendTerminalSafe(std::string& out, std::string_view text, std::size_t budget)
{
    std::size_t taken = 0;
    while (taken < text.size() && taken < budget) {
        const std::string_view rest = text.substr(taken);
        const std::optional<Utf8Character> character = DecodeFirstUtf8Character(rest);
        if (!character) {
            AppendEscaped(out, rest.substr(0, 1));
            ++taken;
            continue;
        }
        const std::string_view bytes = rest.substr(0, character->length);
        if (IsTerminalControl(character->value)) {
            AppendEscaped(out, bytes);
        } else if (IsFormatOrMark(character->value)) {
            AppendCodePoint(out, character->value);
        } else {
            out.append(bytes);
        }
        taken += character->length;
    }
    return taken;
}

std::string TerminalSafe(std::string_view text)
{
    std::string safe;
    AppendTerminalSafe(safe, text, text.size());
    return safe;
}

}  // namespace callcost
