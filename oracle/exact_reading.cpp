// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// Reading the duration text: scanned, its digits accumulated, scaled.

#include "oracle/exact_model.h"

#include <string>

namespace oracle {

using namespace callcost::extended_format;

namespace {

constexpr std::int64_t kExponentDigitLimit = 500;

// The parts of a well-formed number text.
struct ScannedNumber {
    bool negative = false;
    std::string digits;           // every mantissa digit, the separator left out
    std::int64_t powerOfTen = 0;  // the exponent less the count of fraction digits
};

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

std::optional<ScannedNumber> Scan(std::string_view text, std::string_view separator)
{
    std::size_t i = 0;
    const auto next = [&](char c) { return i < text.size() && text[i] == c; };
    const auto nextIsSeparator = [&] { return text.substr(i).starts_with(separator); };
    const auto nextIsDigit = [&] { return i < text.size() && IsAsciiDigit(text[i]); };

    ScannedNumber number;
    while (next(' ')) {
        ++i;
    }
    if (next('+')) {
        ++i;
    } else if (next('-')) {
        number.negative = true;
        ++i;
    }
    const std::size_t mantissaStart = i;
    while (nextIsDigit()) {
        number.digits += text[i++];
    }
    if (nextIsSeparator()) {
        i += separator.size();
        for (; nextIsDigit(); ++i) {
            number.digits += text[i];
            --number.powerOfTen;
        }
    }
    if (i == mantissaStart) {
        return std::nullopt;
    }
    if (next('E') || next('e')) {
        ++i;
        bool negativeExponent = false;
        if (next('+')) {
            ++i;
        } else if (next('-')) {
            negativeExponent = true;
            ++i;
        }
        std::int64_t exponent = 0;
        for (; exponent < kExponentDigitLimit && nextIsDigit(); ++i) {
            exponent = exponent * 10 + (text[i] - '0');
        }
        number.powerOfTen += negativeExponent ? -exponent : exponent;
    }
    while (next(' ')) {
        ++i;
    }
    if (i != text.size()) {
        return std::nullopt;
    }
    return number;
}

// Digit by digit: times ten, rounded, then plus the digit, rounded. Nothing
// once the running value leaves the extended range.
std::optional<ExtendedBits> AccumulateDigits(std::string_view digits)
{
    ExtendedBits value = ExtendedFromInteger(0);
    for (const char c : digits) {
        value = PlusDigit(TimesTen(value), static_cast<unsigned>(c - '0'));
        if (IsInfinite(value)) {
            return std::nullopt;
        }
    }
    return value;
}

}  // namespace

std::optional<ExtendedBits> ModelReadExtended(std::string_view text, std::string_view separator)
{
    const std::optional<ScannedNumber> number = Scan(text, separator);
    if (!number) {
        return std::nullopt;
    }
    const std::optional<ExtendedBits> digits = AccumulateDigits(number->digits);
    if (!digits) {
        return std::nullopt;
    }
    const ExtendedBits scaled = ScaleByPowerOfTen(*digits, number->powerOfTen);
    if (IsInfinite(scaled)) {
        return std::nullopt;
    }
    return number->negative ? Negated(scaled) : scaled;
}

ModelReading ModelReadDuration(std::string_view text, std::string_view separator)
{
    const std::optional<ExtendedBits> extended = ModelReadExtended(text, separator);
    if (!extended) {
        return {};
    }
    const std::optional<double> stored = StoreInDouble(*extended);
    if (!stored) {
        return {ReadOutcome::TooLargeForDouble, *extended, 0.0};
    }
    return {ReadOutcome::Stored, *extended, *stored};
}

}  // namespace oracle
