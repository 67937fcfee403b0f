// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "calc/decimal_separator.h"

#include "calc/format_and_mark_ranges.h"
#include "calc/utf8.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace callcost {
namespace {

bool IsControl(char32_t value) { return value < 0x20 || (value >= 0x7F && value <= 0x9F); }

// Characters with a meaning of their own in a duration text.
bool IsPartOfNumber(char32_t value)
{
    return (value >= U'0' && value <= U'9') || value == U' ' || value == U'+' || value == U'-' ||
           value == U'E' || value == U'e';
}

}  // namespace

bool IsFormatOrMark(char32_t character)
{
    const auto startsAfter = [](char32_t value, const CodePointRange& range) { return value < range.first; };
    const auto after =
        std::upper_bound(kFormatAndMarkRanges.begin(), kFormatAndMarkRanges.end(), character, startsAfter);
    return after != kFormatAndMarkRanges.begin() && character <= std::prev(after)->last;
}

bool IsUsableDecimalSeparator(DecimalSeparator separator)
{
    return IsUnicodeScalarValue(separator) && !IsControl(separator) &&
           !IsPartOfNumber(separator) && !IsFormatOrMark(separator);
}

DecimalSeparator DecimalSeparatorFromSetting(std::string_view utf8Setting)
{
    const std::optional<DecimalSeparator> separator = DecodeUtf8Character(utf8Setting);
    return separator && IsUsableDecimalSeparator(*separator) ? *separator : kDefaultDecimalSeparator;
}

}  // namespace callcost
