// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

// Exact decimal expansions of binary values, for texts that sit exactly on
// or next to the values where reading changes its answer.

#include <cstdint>
#include <string>

namespace oracle {

// The value 0.digits x 10^exponent.
struct DecimalValue {
    std::string digits;
    int exponent = 0;
};

// m x 2^k written exactly, without trailing zeros.
DecimalValue ExactDecimal(std::uint64_t m, int k);
// (2m + 1) x 2^k exactly: for m of 64 bits, the halfway point between two
// 65-bit neighbours.
DecimalValue ExactHalfway(std::uint64_t m, int k);
// 2^power - 2^lowerPower exactly.
DecimalValue ExactDecimalOfPowerOfTwoMinus(unsigned power, unsigned lowerPower);

// The leading digits of odd x 2^-16446, a halfway point between extended
// denormals: the exact decimal has over 11000 digits, so it is taken as the
// first 60 digits of 2^-16446 times odd, good for well over 40 digits.
DecimalValue NearExtendedDenormalHalfway(std::uint64_t odd);

}  // namespace oracle
