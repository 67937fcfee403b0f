// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "str_to_float.h"

#include "exceptions.h"
#include "failure_messages.h"
#include "power_of_ten.h"
#include "utf8.h"

#include <cstdint>
#include <optional>

namespace callcost {
namespace {

// Exponent digits are taken while the exponent is below this; the digit
// that reaches it is the last one taken.
constexpr std::int64_t kExponentDigitLimit = 500;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
unsigned DigitValue(char c) { return static_cast<unsigned>(c - '0'); }

class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ == text_.size(); }
    char Peek() const { return text_[pos_]; }
    void Advance() { ++pos_; }
    bool Take(char c)
    {
        if (AtEnd() || Peek() != c) {
            return false;
        }
        Advance();
        return true;
    }
    // The separator's bytes, of which the first is tested alone as most
    // texts hold no separator.
    bool Take(std::string_view bytes)
    {
        if (AtEnd() || Peek() != bytes[0] || text_.size() - pos_ < bytes.size()) {
            return false;
        }
        for (std::size_t i = 1; i < bytes.size(); ++i) {
            if (text_[pos_ + i] != bytes[i]) {
                return false;
            }
        }
        pos_ += bytes.size();
        return true;
    }
    bool PeekDigit() const { return !AtEnd() && IsDigit(Peek()); }
    void SkipSpaces()
    {
        while (Take(' ')) {
        }
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// The digits read as one integer, each step rounded to extended: times ten,
// then plus the digit. Integers below 2^64 are extended values and so are
// all steps that stay below it, which any 19 digits do: those are exact in
// a machine integer, and only later digits need the extended steps.
class DigitAccumulator {
public:
    void Add(unsigned digit)
    {
        if (count_ < kExactDigits) {
            integer_ = integer_ * 10 + digit;
            if (++count_ == kExactDigits) {
                extended_ = Extended::FromInteger(integer_);
            }
        } else {
            extended_ = extended_.TimesTen().PlusDigit(digit);
        }
    }

    Extended Value() const { return count_ < kExactDigits ? Extended::FromInteger(integer_) : extended_; }
    // The digits as a machine integer, where they are fewer than 19.
    std::optional<std::uint64_t> Integer() const
    {
        return count_ < kExactDigits ? std::optional<std::uint64_t>(integer_) : std::nullopt;
    }

private:
    static constexpr unsigned kExactDigits = 19;

    std::uint64_t integer_ = 0;
    unsigned count_ = 0;
    Extended extended_;
};

struct DecimalNumber {
    bool negative = false;
    DigitAccumulator digits;
    std::int64_t powerOfTen = 0;
};

std::int64_t ReadExponent(Cursor& cursor)
{
    const bool negative = !cursor.Take('+') && cursor.Take('-');
    std::int64_t exponent = 0;
    while (exponent < kExponentDigitLimit && cursor.PeekDigit()) {
        exponent = exponent * 10 + DigitValue(cursor.Peek());
        cursor.Advance();
    }
    return negative ? -exponent : exponent;
}

std::optional<DecimalNumber> Parse(std::string_view text, std::string_view separator)
{
    Cursor cursor(text);
    DecimalNumber number;
    DigitAccumulator& digits = number.digits;
    bool tookAny = false;

    cursor.SkipSpaces();
    number.negative = !cursor.Take('+') && cursor.Take('-');
    for (; cursor.PeekDigit(); cursor.Advance()) {
        digits.Add(DigitValue(cursor.Peek()));
        tookAny = true;
    }
    if (cursor.Take(separator)) {
        tookAny = true;
        for (; cursor.PeekDigit(); cursor.Advance()) {
            digits.Add(DigitValue(cursor.Peek()));
            --number.powerOfTen;
        }
    }
    if (!tookAny) {
        return std::nullopt;
    }
    if (cursor.Take('E') || cursor.Take('e')) {
        number.powerOfTen += ReadExponent(cursor);
    }
    cursor.SkipSpaces();
    if (!cursor.AtEnd()) {
        return std::nullopt;
    }
    return number;
}

// Inline in both readers, so that the stored reader rounds the value where
// it is formed.
[[gnu::always_inline]] inline std::optional<Extended> ValueOf(const DecimalNumber& number)
{
    const Extended digits = number.digits.Value();
    if (digits.IsInfinite()) {
        return std::nullopt;
    }
    const Extended scaled = ScaleByPowerOfTen(digits, number.powerOfTen);
    if (scaled.IsInfinite()) {
        return std::nullopt;
    }
    return number.negative ? scaled.Negated() : scaled;
}

}  // namespace

std::optional<Extended> TryStrToFloat(std::string_view text, DecimalSeparator separator)
{
    const std::optional<DecimalNumber> number = Parse(text, EncodeUtf8(separator).View());
    if (!number) {
        return std::nullopt;
    }
    return ValueOf(*number);
}

std::optional<double> TryStrToFloatStored(std::string_view text, DecimalSeparator separator)
{
    const std::optional<DecimalNumber> number = Parse(text, EncodeUtf8(separator).View());
    if (!number) {
        return std::nullopt;
    }
    if (const std::optional<std::uint64_t> whole = number->digits.Integer(); whole && number->powerOfTen == 0) {
        // The extended value is the integer itself: the conversion rounds it
        // once, as storing it does.
        const double stored = static_cast<double>(*whole);
        return number->negative ? -stored : stored;
    }
    const std::optional<Extended> value = ValueOf(*number);
    if (!value) {
        return std::nullopt;
    }
    return value->ToDouble();
}

Extended StrToFloat(std::string_view text, DecimalSeparator separator)
{
    if (const std::optional<Extended> value = TryStrToFloat(text, separator)) {
        return *value;
    }
    throw EConvertError(kInvalidFloatMessage.Naming(text));
}

}  // namespace callcost
