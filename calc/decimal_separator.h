// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace callcost {

// The one character that separates the integer part from the fraction, in
// the texts read and written.
using DecimalSeparator = char32_t;

inline constexpr DecimalSeparator kDefaultDecimalSeparator = U'.';

// The separator named by a regional setting given as UTF-8: its one
// character, or "." when the setting is empty, longer than one character,
// or not UTF-8.
DecimalSeparator DecimalSeparatorFromSetting(std::string_view utf8Setting);

// The separator's UTF-8 bytes.
class EncodedSeparator {
public:
    explicit EncodedSeparator(DecimalSeparator separator);

    std::string_view View() const { return {bytes_.data(), size_}; }

private:
    std::array<char, 4> bytes_{};
    std::size_t size_ = 0;
};

// Whether byte c of a text is the separator. Texts are read byte by byte
// and accept ASCII only, so a separator outside ASCII never matches.
constexpr bool IsDecimalSeparator(char c, DecimalSeparator separator)
{
    return separator < 0x80 && static_cast<unsigned char>(c) == separator;
}

}  // namespace callcost
