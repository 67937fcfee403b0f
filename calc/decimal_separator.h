// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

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

// The separator named by a regional setting given as UTF-8: its one
// character, or "." when the setting is empty, longer than one character,
// not UTF-8, or not usable.
DecimalSeparator DecimalSeparatorFromSetting(std::string_view utf8Setting);

}  // namespace callcost
