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

#include "calc/format/extended_bits.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace oracle {

// An extended value is its stored form, read and written through the
// format's accessors alone.
using callcost::ExtendedBits;

ExtendedBits ExtendedFromInteger(std::uint64_t value);
ExtendedBits ExtendedFromDouble(double value);
ExtendedBits Negated(const ExtendedBits& value);
ExtendedBits Magnitude(const ExtendedBits& value);

// Each exact, then rounded once to extended.
ExtendedBits Multiply(const ExtendedBits& a, const ExtendedBits& b);
ExtendedBits Divide(const ExtendedBits& a, const ExtendedBits& b);
ExtendedBits PlusDigit(const ExtendedBits& value, unsigned digit);
ExtendedBits TimesTen(const ExtendedBits& value);
// To an integer, ties to even; the result is still an extended value.
ExtendedBits RoundToInteger(const ExtendedBits& value);
// The value of an integral extended value below 2^64.
std::uint64_t UnsignedOf(const ExtendedBits& integer);

// The double nearest to the value, ties to even, or nothing when the rounded
// magnitude reaches 2^1024.
std::optional<double> StoreInDouble(const ExtendedBits& value);

// 10^k computed exactly and rounded once.
ExtendedBits NearestExtendedToPowerOfTen(unsigned k);
// numerator / denominator computed exactly and rounded once.
ExtendedBits NearestExtendedToRatio(std::uint64_t numerator, std::uint64_t denominator);

// x scaled by 10^p: by 10^(q mod 32), then 10^(32 x ((q div 32) mod 16)),
// then 10^(512 x (q div 512)), q = |p|, each factor the extended value
// nearest to its power and each step rounded. Zero of x's sign once a
// division has q of 5120 or more.
ExtendedBits ScaleByPowerOfTen(const ExtendedBits& x, std::int64_t p);

enum class ReadOutcome { InvalidText, TooLargeForDouble, Stored };

struct ModelReading {
    ReadOutcome outcome = ReadOutcome::InvalidText;
    ExtendedBits extended;  // when the text is valid
    double stored = 0.0;     // when outcome is Stored
};

// The separator is given as its UTF-8 bytes, one to four of them.

// The duration text read in extended precision; nothing for an invalid text.
std::optional<ExtendedBits> ModelReadExtended(std::string_view text, std::string_view separator);
// The duration text read, then stored as a double.
ModelReading ModelReadDuration(std::string_view text, std::string_view separator);

// The amount in general format with at most 15 significant digits.
std::string ModelWriteAmount(double value, std::string_view separator);

// Duration x 0.15, and x 0.8 again on days 6 and 7, each product formed in
// extended precision and stored as a double.
double ModelCallCost(double duration, std::int32_t day);

}  // namespace oracle
