// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "calc/utf8.h"

namespace callcost {
namespace {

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

std::optional<Utf8Character> DecodeFirstUtf8Character(std::string_view text)
{
    if (text.empty()) {
        return std::nullopt;
    }
    const std::optional<LeadByte> lead = DecodeLead(static_cast<unsigned char>(text[0]));
    if (!lead || text.size() < lead->length) {
        return std::nullopt;
    }
    char32_t value = lead->bits;
    for (const char c : text.substr(1, lead->length - 1)) {
        const auto byte = static_cast<unsigned char>(c);
        if (!IsContinuation(byte)) {
            return std::nullopt;
        }
        value = (value << 6) | (byte & 0x3Fu);
    }
    if (value < lead->smallest || !IsUnicodeScalarValue(value)) {
        return std::nullopt;
    }
    return Utf8Character{value, lead->length};
}

std::optional<char32_t> DecodeUtf8Character(std::string_view utf8)
{
    const std::optional<Utf8Character> first = DecodeFirstUtf8Character(utf8);
    if (!first || first->length != utf8.size()) {
        return std::nullopt;
    }
    return first->value;
}

}  // namespace callcost
