// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

// The operations of the extended type computed by MPFR, a library written
// by others: 64-bit precision, the x87 exponent range and gradual
// underflow (subnormalisation), rounding to nearest, ties to even. A second
// reference beside the exact model, where MPFR exists.

#include "calc/format/extended_bits.h"

#include <cstdint>

namespace oracle {

struct MpfrExtended {
    using ExtendedBits = callcost::ExtendedBits;

    static ExtendedBits Multiply(ExtendedBits a, ExtendedBits b);
    static ExtendedBits Divide(ExtendedBits a, ExtendedBits b);
    static ExtendedBits TimesTen(ExtendedBits x);
    static ExtendedBits PlusDigit(ExtendedBits x, unsigned digit);
    // To an integer, ties to even, the sign of a zero kept.
    static ExtendedBits RoundedToInteger(ExtendedBits x);
    // Only for integral values in [0, 2^64).
    static std::uint64_t ToUnsigned(ExtendedBits x);
    // Nearest, ties to even, with the double subnormals; infinity beyond.
    static double ToDouble(ExtendedBits x);
    static ExtendedBits FromDouble(double value);
    static ExtendedBits FromInteger(std::uint64_t value);
    static ExtendedBits Negated(ExtendedBits x);
    static ExtendedBits Magnitude(ExtendedBits x);
    static bool IsZero(ExtendedBits x);
    static bool IsInfinite(ExtendedBits x);
    static bool IsNegative(ExtendedBits x);
};

}  // namespace oracle
