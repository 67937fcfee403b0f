// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

// An independent model of the calculation's arithmetic, for the tests and
// the fuzz targets. It never uses a hardware floating-point type for its
// results: every value is an exact binary fraction M x 2^E with M a big
// integer, and every rounding to the extended format or to double is done
// here, bit by bit. The library and this model share no calculation, only
// the format's stored form (calc/format/), so agreement over many inputs
// means something.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace oracle {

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

ModelExtended ExtendedFromInteger(std::uint64_t value);
ModelExtended ExtendedFromDouble(double value);
ModelExtended ExtendedZero(bool negative);
ModelExtended ExtendedInfinity(bool negative);
ModelExtended Negated(const ModelExtended& value);

// Each exact, then rounded once to extended.
ModelExtended Multiply(const ModelExtended& a, const ModelExtended& b);
ModelExtended Divide(const ModelExtended& a, const ModelExtended& b);
ModelExtended PlusDigit(const ModelExtended& value, unsigned digit);
ModelExtended TimesTen(const ModelExtended& value);
// To an integer, ties to even; the result is still an extended value.
ModelExtended RoundToInteger(const ModelExtended& value);
// The value of an integral extended value below 2^64.
std::uint64_t UnsignedOf(const ModelExtended& integer);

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

}  // namespace oracle
