// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

// Operands for testing the extended types operation by operation: random
// values with the hard cases weighted in (ties, carries out of the
// significand, results at and around the overflow bound, denormals and
// double subnormals, the powers of ten of the scaling, zeros, integers
// near 2^63 and 2^64). A fixed seed gives the same operands on every run.

#include "calc/format/extended_bits.h"
#include "tests/support/random.h"

#include <cstdint>
#include <utility>

namespace callcost::test {

using OperandPair = std::pair<ExtendedBits, ExtendedBits>;

class Operands {
public:
    explicit Operands(std::uint64_t seed) : random_(seed) {}

    // Any finite or infinite value, signed.
    ExtendedBits Any();
    // Factors whose product lands anywhere, near the overflow bound, among
    // the denormals, at or just beside a half-way point, or just below a
    // power of two so that rounding carries into the next binade.
    OperandPair ProductPair();
    // Dividend and a finite non-zero divisor, with quotients placed as the
    // products are.
    OperandPair QuotientPair();
    // Non-negative values where adding a digit carries, ties or vanishes.
    ExtendedBits DigitSumBase();
    unsigned Digit();
    // Values around the integers: halves, the last fraction bits, 2^63 and
    // 2^64, and far from them both ways.
    ExtendedBits NearInteger();
    // Integral values in [0, 2^64), as the writing of amounts converts.
    ExtendedBits IntegralBelowTwoTo64();
    // Non-negative values that round into [0, 2^64), as the writing of
    // amounts rounds and converts: halves, the last fraction bits, 2^63,
    // values below one half.
    ExtendedBits NearIntegerBelowTwoTo64();
    // Values around the double range: its overflow bound, the largest
    // double, the subnormals and the half-way points of 53-bit rounding.
    ExtendedBits AroundDoubleRange();
    // Doubles of every kind but not-a-number.
    double AnyDouble();
    std::uint64_t AnyInteger();

private:
    std::uint64_t Significand();
    std::uint64_t ShortSignificand(int significantBits);
    int BiasedExponent();
    std::uint16_t Sign() { return random_.Percent(50) ? extended_format::kSignBit : 0; }
    // A significand placed with its integer bit at 2^(biased - 16383),
    // shifted into the denormals' form below the normal range.
    ExtendedBits Place(std::uint16_t sign, int biased, std::uint64_t significand);
    OperandPair TieProduct();
    OperandPair NearTieAmongDenormals(bool quotient);
    OperandPair BinadeEdge(bool quotient);

    Random random_;
};

}  // namespace callcost::test
