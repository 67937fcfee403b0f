// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

// The exact values beneath the model: big integers and binary fractions,
// and where they become extended values. For the model's own files and for
// the tests that work with exact values themselves.

#include "oracle/exact_model.h"

#include <cstddef>
#include <cstdint>

#include <boost/multiprecision/cpp_int.hpp>

namespace oracle {

// An integer of any size; the model's magnitudes are never negative.
// Without expression templates every expression is a plain integer.
using BigInteger = boost::multiprecision::number<boost::multiprecision::cpp_int_backend<>,
                                                 boost::multiprecision::et_off>;

// The number of bits up to the highest set one; 0 for zero.
std::size_t BitLength(const BigInteger& value);
// Whether any of the bits 0 .. index-1 is set.
bool AnyBitBelow(const BigInteger& value, std::size_t index);

// (-1)^negative x magnitude x 2^exponent. When belowLastBit is set the true
// value lies strictly between that and the next multiple of 2^exponent: the
// sticky bit of a quotient that did not divide evenly.
struct ExactValue {
    bool negative = false;
    BigInteger magnitude;
    std::int64_t exponent = 0;
    bool belowLastBit = false;
};

// The one place where exact values become extended ones: 64-bit
// significand, ties to even, gradual underflow to 2^-16445, infinity once
// the rounded magnitude reaches 2^16384.
ExtendedBits RoundToExtended(const ExactValue& value);
// Finite values only.
ExactValue ExactOf(const ExtendedBits& value);

}  // namespace oracle
