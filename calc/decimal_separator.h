// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace callcost {

// The one character that separates the integer part from the fraction, in
// the texts read and written.
using DecimalSeparator = char32_t;

inline constexpr DecimalSeparator kDefaultDecimalSeparator = U'.';

// Whether a character can separate the fraction without changing what a
// text means or breaking the line it stands in: not a control character
// (tab, newline and CR among them), not DEL, not a digit, a space, a sign
// or an exponent letter, not a character that IsFormatOrMark names, and a
// Unicode scalar value.
bool IsUsableDecimalSeparator(DecimalSeparator separator);

// Whether a character does not show as a character of its own where it
// stands: a line or paragraph separator (U+2028, U+2029), which ends a line
// for a Unicode-aware reader; a format character, such as the bidirectional
// controls, which reorder the line around them, the zero-width characters
// and U+FEFF; or a combining mark, which joins the character before it.
bool IsFormatOrMark(char32_t character);

// The one character of a UTF-8 text, or nothing when the text is not
// exactly one well-formed character.
std::optional<DecimalSeparator> SingleCharacter(std::string_view utf8);

// The separator named by a regional setting given as UTF-8: its one
// character, or "." when the setting is empty, longer than one character,
// not UTF-8, or not usable.
DecimalSeparator DecimalSeparatorFromSetting(std::string_view utf8Setting);

// The separator's UTF-8 bytes.
class EncodedSeparator {
public:
    constexpr explicit EncodedSeparator(DecimalSeparator separator)
    {
        const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
        if (separator < 0x80) {
            bytes_ = {byte(separator)};
            size_ = 1;
        } else if (separator < 0x800) {
            bytes_ = {byte(0xC0 | (separator >> 6)), byte(0x80 | (separator & 0x3F))};
            size_ = 2;
        } else if (separator < 0x10000) {
            bytes_ = {byte(0xE0 | (separator >> 12)), byte(0x80 | ((separator >> 6) & 0x3F)),
                      byte(0x80 | (separator & 0x3F))};
            size_ = 3;
        } else {
            bytes_ = {byte(0xF0 | (separator >> 18)), byte(0x80 | ((separator >> 12) & 0x3F)),
                      byte(0x80 | ((separator >> 6) & 0x3F)), byte(0x80 | (separator & 0x3F))};
            size_ = 4;
        }
    }

    constexpr std::string_view View() const { return {bytes_.data(), size_}; }

private:
    std::array<char, 4> bytes_{};
    std::size_t size_ = 0;
};

}  // namespace callcost
