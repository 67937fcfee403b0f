// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "calc/str_to_float.h"

#include "calc/exceptions.h"
#include "calc/failure_messages.h"
#include "calc/power_of_ten.h"
#include "calc/utf8.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>

namespace callcost {
namespace {

// Exponent digits are taken while the exponent is below this; the digit
// that reaches it is the last one taken.
constexpr std::int64_t kExponentDigitLimit = 500;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
unsigned DigitValue(char c) { return static_cast<unsigned>(c - '0'); }

// The value of eight digit characters, or nothing when one of them is not
// a digit: read as one machine word, the first character in its lowest
// byte whatever the machine's byte order, and put together in three steps
// of a multiply and a shift, two digits, then four, then eight.
std::optional<std::uint32_t> EightDigitsValue(const char* chars)
{
    std::uint64_t word = 0;
    std::memcpy(&word, chars, 8);
    if constexpr (std::endian::native == std::endian::big) {
        std::uint64_t reversed = 0;
        for (int i = 0; i < 8; ++i, word >>= 8) {
            reversed = reversed << 8 | (word & 0xFF);
        }
        word = reversed;
    }
    constexpr std::uint64_t kHighNibbles = 0xF0F0F0F0F0F0F0F0;
    constexpr std::uint64_t kZeros = 0x3030303030303030;
    // Every byte 0x30 to 0x39: 3 above, and below 10 beneath, which adding
    // 6 does not carry out of.
    if ((word & kHighNibbles) != kZeros || ((word + 0x0606060606060606) & kHighNibbles) != kZeros) {
        return std::nullopt;
    }
    const std::uint64_t digits = word - kZeros;
    const std::uint64_t pairs = (digits * 10 + (digits >> 8)) & 0x00FF00FF00FF00FF;
    const std::uint64_t quads = (pairs * 100 + (pairs >> 16)) & 0x0000FFFF0000FFFF;
    return static_cast<std::uint32_t>(quads * 10000 + (quads >> 32));
}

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
    std::size_t Remaining() const { return text_.size() - pos_; }
    const char* Here() const { return text_.data() + pos_; }
    void Skip(std::size_t count) { pos_ += count; }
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

    // Whether eight more digits still go into the machine integer.
    bool TakesEightExactly() const { return count_ + 8 <= kExactDigits; }
    // Eight digits at once, where they still go into the machine integer.
    void AddEight(std::uint32_t value)
    {
        integer_ = integer_ * 100000000 + value;
        if ((count_ += 8) == kExactDigits) {
            extended_ = Extended::FromInteger(integer_);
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

// Takes the run of digits at the cursor into the accumulator, eight at a
// time while they go into its machine integer; returns how many.
[[gnu::always_inline]] inline std::size_t TakeDigits(Cursor& cursor, DigitAccumulator& digits)
{
    std::size_t taken = 0;
    while (digits.TakesEightExactly() && cursor.Remaining() >= 8) {
        const std::optional<std::uint32_t> eight = EightDigitsValue(cursor.Here());
        if (!eight) {
            break;
        }
        digits.AddEight(*eight);
        cursor.Skip(8);
        taken += 8;
    }
    for (; cursor.PeekDigit(); cursor.Advance()) {
        digits.Add(DigitValue(cursor.Peek()));
        ++taken;
    }
    return taken;
}

std::optional<DecimalNumber> Parse(std::string_view text, std::string_view separator)
{
    Cursor cursor(text);
    DecimalNumber number;
    DigitAccumulator& digits = number.digits;
    bool tookAny = false;

    cursor.SkipSpaces();
    number.negative = !cursor.Take('+') && cursor.Take('-');
    tookAny = TakeDigits(cursor, digits) != 0;
    if (cursor.Take(separator)) {
        tookAny = true;
        number.powerOfTen = -static_cast<std::int64_t>(TakeDigits(cursor, digits));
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
