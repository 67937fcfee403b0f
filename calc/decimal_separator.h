#pragma once

#include <string>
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

// Appends the separator to a UTF-8 text.
void AppendDecimalSeparator(std::string& text, DecimalSeparator separator);

// Whether byte c of a text is the separator. Texts are read byte by byte
// and accept ASCII only, so a separator outside ASCII never matches.
constexpr bool IsDecimalSeparator(char c, DecimalSeparator separator)
{
    return separator < 0x80 && static_cast<unsigned char>(c) == separator;
}

}  // namespace callcost
