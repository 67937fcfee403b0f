#include "decimal_separator.h"

#include <optional>

namespace callcost {
namespace {

constexpr char32_t kLastCodePoint = 0x10FFFF;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The code point of a text holding exactly one well-formed UTF-8 sequence.
std::optional<char32_t> SingleCodePoint(std::string_view text)
{
    if (text.empty()) {
        return std::nullopt;
    }
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    char32_t value = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
        length = 1, value = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1Fu, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0Fu, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07u, smallest = 0x10000;
    } else {
        return std::nullopt;
    }
    if (text.size() != length) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (!IsContinuation(byte)) {
            return std::nullopt;
        }
        value = (value << 6) | (byte & 0x3Fu);
    }
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    if (value < smallest || value > kLastCodePoint || surrogate) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

DecimalSeparator DecimalSeparatorFromSetting(std::string_view utf8Setting)
{
    return SingleCodePoint(utf8Setting).value_or(kDefaultDecimalSeparator);
}

void AppendDecimalSeparator(std::string& text, DecimalSeparator separator)
{
    const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
    if (separator < 0x80) {
        text += byte(separator);
    } else if (separator < 0x800) {
        text += byte(0xC0 | (separator >> 6));
        text += byte(0x80 | (separator & 0x3F));
    } else if (separator < 0x10000) {
        text += byte(0xE0 | (separator >> 12));
        text += byte(0x80 | ((separator >> 6) & 0x3F));
        text += byte(0x80 | (separator & 0x3F));
    } else {
        text += byte(0xF0 | (separator >> 18));
        text += byte(0x80 | ((separator >> 12) & 0x3F));
        text += byte(0x80 | ((separator >> 6) & 0x3F));
        text += byte(0x80 | (separator & 0x3F));
    }
}

}  // namespace callcost
