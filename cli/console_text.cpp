// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "cli/console_text.h"

#include "calc/utf8.h"

#include <optional>

namespace callcost {
namespace {

constexpr std::u16string_view kHex = u"0123456789abcdef";

void AppendUtf16(std::u16string& out, char32_t character)
{
    if (character < 0x10000) {
        out += static_cast<char16_t>(character);
        return;
    }
    const char32_t offset = character - 0x10000;
    out += static_cast<char16_t>(0xD800 + (offset >> 10));
    out += static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
}

}  // namespace

std::u16string ConsoleText(std::string_view bytes)
{
    std::u16string text;
    text.reserve(bytes.size());
    while (!bytes.empty()) {
        if (const std::optional<Utf8Character> character = DecodeFirstUtf8Character(bytes)) {
            AppendUtf16(text, character->value);
            bytes.remove_prefix(character->length);
            continue;
        }
        const auto byte = static_cast<unsigned char>(bytes.front());
        text += u"\\x";
        text += kHex[byte >> 4];
        text += kHex[byte & 0xF];
        bytes.remove_prefix(1);
    }
    return text;
}

}  // namespace callcost
