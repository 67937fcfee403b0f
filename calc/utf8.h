// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace callcost {

// Whether a value is a Unicode scalar value: a code point up to U+10FFFF
// that is not a surrogate, i.e. one that UTF-8 can encode.
constexpr bool IsUnicodeScalarValue(char32_t value)
{
    return value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
}

// The one character of a UTF-8 text, or nothing when the text is not
// exactly one well-formed character (an overlong form or a value that is
// not a Unicode scalar value is not well-formed).
std::optional<char32_t> DecodeUtf8Character(std::string_view utf8);

// The well-formed UTF-8 character a text begins with: its value and its
// length in bytes.
struct Utf8Character {
    char32_t value;
    std::size_t length;
};

// The character at the start of a text, or nothing when the text does not
// begin with a well-formed one.
std::optional<Utf8Character> DecodeFirstUtf8Character(std::string_view text);

// A Unicode scalar value's UTF-8 bytes, held in place: no allocation, usable in
// constant expressions.
class Utf8Bytes {
public:
    constexpr explicit Utf8Bytes(char32_t character)
    {
        const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
        if (character < 0x80) {
            bytes_ = {byte(character)};
            size_ = 1;
        } else if (character < 0x800) {
            bytes_ = {byte(0xC0 | (character >> 6)), byte(0x80 | (character & 0x3F))};
            size_ = 2;
        } else if (character < 0x10000) {
            bytes_ = {byte(0xE0 | (character >> 12)), byte(0x80 | ((character >> 6) & 0x3F)),
                      byte(0x80 | (character & 0x3F))};
            size_ = 3;
        } else {
            bytes_ = {byte(0xF0 | (character >> 18)), byte(0x80 | ((character >> 12) & 0x3F)),
                      byte(0x80 | ((character >> 6) & 0x3F)), byte(0x80 | (character & 0x3F))};
            size_ = 4;
        }
    }

    constexpr std::string_view View() const { return {bytes_.data(), size_}; }

private:
    std::array<char, 4> bytes_{};
    std::size_t size_ = 0;
};

// The character encoded as UTF-8.
constexpr Utf8Bytes EncodeUtf8(char32_t character) { return Utf8Bytes(character); }

}  // namespace callcost
