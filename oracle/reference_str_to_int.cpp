// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "oracle/reference_str_to_int.h"

#include <array>

namespace oracle {
namespace {

constexpr std::array<std::string_view, 5> kHexPrefixes{"0x", "0X", "$", "x", "X"};
constexpr std::size_t kMostHexDigits = 8;
constexpr std::size_t kMostDecimalDigits = 10;  // 2147483648 has ten
constexpr std::int64_t kSmallest = -2147483648LL;
constexpr std::int64_t kLargest = 2147483647LL;

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDecimalDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

int HexValue(char c)
{
    if (IsDecimalDigit(c)) {
        return c - '0';
    }
    return (c >= 'a' ? c - 'a' : c - 'A') + 10;
}

template <typename IsDigit>
bool AllDigits(std::string_view digits, IsDigit isDigit)
{
    if (digits.empty()) {
        return false;
    }
    for (const char c : digits) {
        if (!isDigit(c)) {
            return false;
        }
    }
    return true;
}

std::string_view WithoutLeadingZeros(std::string_view digits)
{
    while (!digits.empty() && digits.front() == '0') {
        digits.remove_prefix(1);
    }
    return digits;
}

// Hexadecimal digits are a 32-bit pattern, and a minus sign negates the
// pattern modulo 2^32.
std::optional<std::int32_t> Hexadecimal(bool negative, std::string_view digits)
{
    if (!AllDigits(digits, IsHexDigit)) {
        return std::nullopt;
    }
    const std::string_view significant = WithoutLeadingZeros(digits);
    if (significant.size() > kMostHexDigits) {
        return std::nullopt;
    }
    std::uint64_t pattern = 0;
    for (const char c : significant) {
        pattern = pattern * 16 + static_cast<std::uint64_t>(HexValue(c));
    }
    const std::uint64_t signedPattern = (negative ? (1ULL << 32) - pattern : pattern) % (1ULL << 32);
    const std::int64_t asSigned =
        signedPattern >= (1ULL << 31) ? static_cast<std::int64_t>(signedPattern) - (1LL << 32)
                                      : static_cast<std::int64_t>(signedPattern);
    return static_cast<std::int32_t>(asSigned);
}

std::optional<std::int32_t> Decimal(bool negative, std::string_view digits)
{
    if (!AllDigits(digits, IsDecimalDigit)) {
        return std::nullopt;
    }
    const std::string_view significant = WithoutLeadingZeros(digits);
    if (significant.size() > kMostDecimalDigits) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (const char c : significant) {
        value = value * 10 + (c - '0');
    }
    if (negative) {
        value = -value;
    }
    if (value < kSmallest || value > kLargest) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace

std::optional<std::int32_t> ReferenceStrToInt(std::string_view text)
{
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    for (const std::string_view prefix : kHexPrefixes) {
        if (text.starts_with(prefix)) {
            return Hexadecimal(negative, text.substr(prefix.size()));
        }
    }
    return Decimal(negative, text);
}

}  // namespace oracle
