// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "cli/console_input.h"

#include "calc/utf8.h"

namespace callcost {
namespace {

constexpr char16_t kEndOfInput = 0x1A;  // Ctrl-Z
constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::string ConsoleInput::Take(std::u16string_view piece)
{
    std::string bytes;
    for (const char16_t unit : piece) {
        if (ended_) {
            break;
        }
        if (atLineStart_ && unit == kEndOfInput) {
            ended_ = true;
            break;
        }
        atLineStart_ = unit == u'\n';
        if (heldBack_ != 0) {
            const char16_t high = heldBack_;
            heldBack_ = 0;
            if (IsLowSurrogate(unit)) {
                bytes += EncodeUtf8(0x10000 + ((char32_t{high} - 0xD800) << 10) + (char32_t{unit} - 0xDC00)).View();
                continue;
            }
            bytes += EncodeUtf8(kReplacement).View();
        }
        if (IsHighSurrogate(unit)) {
            heldBack_ = unit;
        } else {
            bytes += EncodeUtf8(IsLowSurrogate(unit) ? kReplacement : unit).View();
        }
    }
    return bytes;
}

}  // namespace callcost
