// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

// An independent model of the calculation's arithmetic, for the tests. It
// never uses a hardware floating-point type for its results: every value is
// an exact binary fraction M x 2^E with M a big integer, and every rounding
// to the extended format or to double is done here, bit by bit. The library
// and this model share no code, so agreement over many inputs means
// something.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace exact_model {

// Limb storage that keeps numbers of up to 320 bits, nearly all of those the
// model handles, out of the heap. Limbs added by Resize are zero.
class LimbVector {
public:
    LimbVector() = default;
    LimbVector(const LimbVector& other) { CopyFrom(other); }
    LimbVector& operator=(const LimbVector& other)
    {
        if (this != &other) {
            CopyFrom(other);
        }
        return *this;
    }
    ~LimbVector() { delete[] heap_; }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::uint32_t* data() { return heap_ != nullptr ? heap_ : inline_; }
    const std::uint32_t* data() const { return heap_ != nullptr ? heap_ : inline_; }
    std::uint32_t back() const { return data()[size_ - 1]; }
    void PopBack() { --size_; }
    void Resize(std::size_t size);

private:
    static constexpr std::size_t kInlineLimbs = 10;

    void CopyFrom(const LimbVector& other);

    std::size_t size_ = 0;
    std::size_t capacity_ = kInlineLimbs;
    std::uint32_t inline_[kInlineLimbs] = {};
    std::uint32_t* heap_ = nullptr;  // once a number outgrows the inline limbs
};

// An unsigned integer of any size: little-endian 32-bit limbs, no zero limb
// at the top, so zero has no limbs.
class BigUnsigned {
public:
    BigUnsigned() = default;
    explicit BigUnsigned(std::uint64_t value);

    static BigUnsigned Power(std::uint64_t base, unsigned exponent);

    bool IsZero() const { return limbs_.empty(); }
    std::size_t BitLength() const;
    bool Bit(std::size_t index) const;
    // Whether any of the bits 0 .. index-1 is set.
    bool AnyBitBelow(std::size_t index) const;
    // Only for values below 2^64.
    std::uint64_t ToUint64() const;

    BigUnsigned ShiftedLeft(std::size_t bits) const;
    BigUnsigned ShiftedRight(std::size_t bits) const;
    // Quotient and remainder by a non-zero divisor below 2^64.
    std::pair<BigUnsigned, std::uint64_t> DividedBy(std::uint64_t divisor) const;
    std::string ToDecimal() const;

    friend BigUnsigned operator+(const BigUnsigned& a, const BigUnsigned& b);
    friend BigUnsigned operator*(const BigUnsigned& a, const BigUnsigned& b);
    friend std::strong_ordering operator<=>(const BigUnsigned& a, const BigUnsigned& b);

private:
    void Trim();

    LimbVector limbs_;
};

// (-1)^negative x magnitude x 2^exponent. When belowLastBit is set the true
// value lies strictly between that and the next multiple of 2^exponent: the
// sticky bit of a quotient that did not divide evenly.
struct ExactValue {
    bool negative = false;
    BigUnsigned magnitude;
    std::int64_t exponent = 0;
    bool belowLastBit = false;
};

// An x87 extended value in its stored form: sign and 15-bit biased exponent,
// then the 64-bit significand with its explicit integer bit. Biased exponent
// 0 holds zero and the denormals, 0x7FFF infinity.
struct ModelExtended {
    std::uint16_t signAndExponent = 0;
    std::uint64_t significand = 0;

    bool IsNegative() const { return (signAndExponent & 0x8000u) != 0; }
    std::uint16_t BiasedExponent() const
    {
        return static_cast<std::uint16_t>(signAndExponent & 0x7FFFu);
    }
    bool IsInfinite() const { return BiasedExponent() == 0x7FFF; }
    bool IsZero() const { return BiasedExponent() == 0 && significand == 0; }

    friend bool operator==(const ModelExtended&, const ModelExtended&) = default;
};

// The one place where exact values become extended ones: 64-bit
// significand, ties to even, gradual underflow to 2^-16445, infinity once
// the rounded magnitude reaches 2^16384.
ModelExtended RoundToExtended(const ExactValue& value);
// Finite values only.
ExactValue ExactOf(const ModelExtended& value);

ModelExtended ExtendedFromInteger(std::uint64_t value);
ModelExtended ExtendedFromDouble(double value);
ModelExtended ExtendedInfinity(bool negative);
ModelExtended Negated(const ModelExtended& value);

// Each exact, then rounded once to extended.
ModelExtended Multiply(const ModelExtended& a, const ModelExtended& b);
ModelExtended Divide(const ModelExtended& a, const ModelExtended& b);
ModelExtended PlusDigit(const ModelExtended& value, unsigned digit);
ModelExtended TimesTen(const ModelExtended& value);
// To an integer, ties to even; the result is still an extended value.
ModelExtended RoundToInteger(const ModelExtended& value);

// The double nearest to the value, ties to even, or nothing when the rounded
// magnitude reaches 2^1024.
std::optional<double> StoreInDouble(const ModelExtended& value);

// 10^k computed exactly and rounded once.
ModelExtended NearestExtendedToPowerOfTen(unsigned k);
// numerator / denominator computed exactly and rounded once.
ModelExtended NearestExtendedToRatio(std::uint64_t numerator, std::uint64_t denominator);

// x scaled by 10^p: by 10^(q mod 32), then 10^(32 x ((q div 32) mod 16)),
// then 10^(512 x (q div 512)), q = |p|, each factor the extended value
// nearest to its power and each step rounded. Zero of x's sign once a
// division has q of 5120 or more.
ModelExtended ScaleByPowerOfTen(const ModelExtended& x, std::int64_t p);

enum class ReadOutcome { InvalidText, TooLargeForDouble, Stored };

struct ModelReading {
    ReadOutcome outcome = ReadOutcome::InvalidText;
    ModelExtended extended;  // when the text is valid
    double stored = 0.0;     // when outcome is Stored
};

// The separator is given as its UTF-8 bytes, one to four of them.

// The duration text read in extended precision; nothing for an invalid text.
std::optional<ModelExtended> ModelReadExtended(std::string_view text, std::string_view separator);
// The duration text read, then stored as a double.
ModelReading ModelReadDuration(std::string_view text, std::string_view separator);

// The amount in general format with at most 15 significant digits.
std::string ModelWriteAmount(double value, std::string_view separator);

// Duration x 0.15, and x 0.8 again on days 6 and 7, each product formed in
// extended precision and stored as a double.
double ModelCallCost(double duration, std::int32_t day);

}  // namespace exact_model
