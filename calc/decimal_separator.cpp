// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "decimal_separator.h"

#include "format_and_mark_ranges.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace callcost {
namespace {

constexpr char32_t kLastCodePoint = 0x10FFFF;

bool IsSurrogate(char32_t value) { return value >= 0xD800 && value <= 0xDFFF; }

bool IsControl(char32_t value) { return value < 0x20 || (value >= 0x7F && value <= 0x9F); }

// Characters with a meaning of their own in a duration text.
bool IsPartOfNumber(char32_t value)
{
    return (value >= U'0' && value <= U'9') || value == U' ' || value == U'+' || value == U'-' ||
           value == U'E' || value == U'e';
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// How a UTF-8 sequence begins: the length it announces, the value bits of
// its lead byte, and the smallest code point it may encode (shorter forms
// are overlong and invalid).
struct LeadByte {
    std::size_t length;
    char32_t bits;
    char32_t smallest;
};

std::optional<LeadByte> DecodeLead(unsigned char lead)
{
    if (lead < 0x80) {
        return LeadByte{1, lead, 0};
    }
    if ((lead & 0xE0) == 0xC0) {
        return LeadByte{2, lead & 0x1Fu, 0x80};
    }
    if ((lead & 0xF0) == 0xE0) {
        return LeadByte{3, lead & 0x0Fu, 0x800};
    }
    if ((lead & 0xF8) == 0xF0) {
        return LeadByte{4, lead & 0x07u, 0x10000};
    }
    return std::nullopt;
}

}  // namespace

std::optional<DecimalSeparator> SingleCharacter(std::string_view text)
{
    if (text.empty()) {
        return std::nullopt;
    }
    const std::optional<LeadByte> lead = DecodeLead(static_cast<unsigned char>(text[0]));
    if (!lead || text.size() != lead->length) {
        return std::nullopt;
    }
    char32_t value = lead->bits;
    for (const char c : text.substr(1)) {
        const auto byte = static_cast<unsigned char>(c);
        if (!IsContinuation(byte)) {
            return std::nullopt;
        }
        value = (value << 6) | (byte & 0x3Fu);
    }
    if (value < lead->smallest || value > kLastCodePoint || IsSurrogate(value)) {
        return std::nullopt;
    }
    return value;
}

bool IsFormatOrMark(char32_t character)
{
    const auto startsAfter = [](char32_t value, const CodePointRange& range) { return value < range.first; };
    const auto after =
        std::upper_bound(kFormatAndMarkRanges.begin(), kFormatAndMarkRanges.end(), character, startsAfter);
    return after != kFormatAndMarkRanges.begin() && character <= std::prev(after)->last;
}

bool IsUsableDecimalSeparator(DecimalSeparator separator)
{
    return separator <= kLastCodePoint && !IsSurrogate(separator) && !IsControl(separator) &&
           !IsPartOfNumber(separator) && !IsFormatOrMark(separator);
}

DecimalSeparator DecimalSeparatorFromSetting(std::string_view utf8Setting)
{
    const std::optional<DecimalSeparator> separator = SingleCharacter(utf8Setting);
    return separator && IsUsableDecimalSeparator(*separator) ? *separator : kDefaultDecimalSeparator;
}

}  // namespace callcost
