// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "calc/str_to_int.h"

#include "calc/exceptions.h"
#include "calc/failure_messages.h"

#include <algorithm>
#include <optional>

namespace callcost {
namespace {

constexpr std::uint32_t kLargestMagnitude = 0x80000000u;  // of -2147483648
constexpr int kHexDigitsInPattern = 8;

std::optional<unsigned> HexDigitValue(char c)
{
    if (c >= '0' && c <= '9') {
        return static_cast<unsigned>(c - '0');
    }
    if (c >= 'a' && c <= 'f') {
        return static_cast<unsigned>(c - 'a' + 10);
    }
    if (c >= 'A' && c <= 'F') {
        return static_cast<unsigned>(c - 'A' + 10);
    }
    return std::nullopt;
}

// The length of a hexadecimal prefix at the start of the text, or 0.
std::size_t HexPrefixLength(std::string_view text)
{
    if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) {
        return 1;
    }
    if (text.starts_with("0x") || text.starts_with("0X")) {
        return 2;
    }
    return 0;
}

// Up to eight significant hexadecimal digits, taken as a 32-bit pattern.
std::optional<std::uint32_t> ReadHexPattern(std::string_view digits)
{
    if (digits.empty()) {
        return std::nullopt;
    }
    std::uint32_t pattern = 0;
    int significant = 0;
    for (const char c : digits) {
        const std::optional<unsigned> value = HexDigitValue(c);
        if (!value) {
            return std::nullopt;
        }
        if (significant > 0 || *value != 0) {
            if (++significant > kHexDigitsInPattern) {
                return std::nullopt;
            }
        }
        pattern = (pattern << 4) | *value;
    }
    return pattern;
}

// Decimal digits whose value fits the magnitude of a 32-bit integer.
std::optional<std::uint32_t> ReadDecimalMagnitude(std::string_view digits)
{
    if (digits.empty()) {
        return std::nullopt;
    }
    std::uint32_t magnitude = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        const auto digit = static_cast<std::uint32_t>(c - '0');
        if (magnitude > (kLargestMagnitude - digit) / 10) {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + digit;
    }
    return magnitude;
}

std::optional<std::int32_t> Parse(std::string_view text)
{
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) {
        text.remove_prefix(1);
    }
    if (const std::size_t prefix = HexPrefixLength(text); prefix != 0) {
        const std::optional<std::uint32_t> pattern = ReadHexPattern(text.substr(prefix));
        if (!pattern) {
            return std::nullopt;
        }
        const std::uint32_t signedPattern = negative ? 0u - *pattern : *pattern;
        return static_cast<std::int32_t>(signedPattern);
    }
    const std::optional<std::uint32_t> magnitude = ReadDecimalMagnitude(text);
    if (!magnitude || (!negative && *magnitude == kLargestMagnitude)) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? 0u - *magnitude : *magnitude);
}

}  // namespace

std::optional<std::int32_t> TryStrToInt(std::string_view text) { return Parse(text); }

std::int32_t StrToInt(std::string_view text)
{
    if (const std::optional<std::int32_t> value = Parse(text)) {
        return *value;
    }
    throw EConvertError(kInvalidIntegerMessage.Naming(text));
}

}  // namespace callcost
