// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "terminal_safe_text.h"

#include "decimal_separator.h"
#include "utf8.h"

#include <algorithm>
#include <array>

namespace callcost {
namespace {

constexpr std::size_t kLongestSequence = 4;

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

// The length of the well-formed UTF-8 character at the start of the text,
// or 0 when its first byte does not begin one.
std::size_t CharacterLength(std::string_view text)
{
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3
                                                                         : (lead & 0xF8) == 0xF0   ? 4
                                                                                                   : 0;
    if (length == 0 || length > text.size()) {
        return 0;
    }
    return DecodeUtf8Character(text.substr(0, length)) ? length : 0;
}

}  // namespace

std::size_t AppendTerminalSafe(std::string& out, std::string_view text, std::size_t budget)
{
    std::size_t taken = 0;
    while (taken < text.size() && taken < budget) {
        const std::string_view rest = text.substr(taken);
        const std::size_t length = CharacterLength(rest.substr(0, std::min(rest.size(), kLongestSequence)));
        if (length == 0) {
            AppendEscaped(out, rest.substr(0, 1));
            ++taken;
            continue;
        }
        const std::string_view character = rest.substr(0, length);
        const char32_t value = *DecodeUtf8Character(character);
        if (IsTerminalControl(value)) {
            AppendEscaped(out, character);
        } else if (IsFormatOrMark(value)) {
            AppendCodePoint(out, value);
        } else {
            out.append(character);
        }
        taken += length;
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
