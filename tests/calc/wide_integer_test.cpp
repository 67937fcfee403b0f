// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// The 64 x 64 -> 128-bit product and the 128 / 64-bit division of the
// software extended type, both the portable ones and those it uses on
// this compiler, against the exact model's big integers.

#include "oracle/exact_value.h"
#include "tests/support/random.h"

#include "calc/wide_integer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using callcost::QuotientAndRemainder;
using callcost::Uint128;
using oracle::BigInteger;

constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};

BigInteger Big(Uint128 value) { return (BigInteger(value.high) << 64) + value.low; }

// Words with long runs of ones and zeros, where carries and the
// correction steps of the division happen, mixed with random ones.
std::uint64_t Word(callcost::test::Random& random)
{
    static const std::vector<std::uint64_t> edges{0,          1,          2,           0xFFFFFFFF,         0x100000000,
                                                  0x80000000, kTopBit,    kTopBit + 1, kAllOnes,           kAllOnes - 1,
                                                  0x7FFFFFFFFFFFFFFF, 0xFFFFFFFF00000000, 0x8000000080000000};
    switch (random.Below(4)) {
    case 0:
        return random.Pick(edges);
    case 1:
        return random.Pick(edges) ^ (std::uint64_t{1} << random.Below(64));
    default:
        return random.Bits() >> random.Below(64);
    }
}

TEST(WideInteger, ProductsAreTheFullProducts)
{
    callcost::test::Random random(0x31DE'0001);
    int wrong = 0;
    for (int i = 0; i < 100000; ++i) {
        const std::uint64_t a = Word(random);
        const std::uint64_t b = Word(random);
        const BigInteger exact = BigInteger(a) * b;
        wrong += Big(callcost::MultiplyFullPortable(a, b)) == exact ? 0 : 1;
        wrong += Big(callcost::MultiplyFull(a, b)) == exact ? 0 : 1;
    }
    EXPECT_EQ(wrong, 0);
}

TEST(WideInteger, DivisionsGiveQuotientAndRemainder)
{
    callcost::test::Random random(0x31DE'0002);
    int wrong = 0;
    for (int i = 0; i < 100000; ++i) {
        const std::uint64_t divisor = kTopBit | Word(random);
        const Uint128 numerator{Word(random) % divisor, Word(random)};
        const BigInteger exactQuotient = Big(numerator) / divisor;
        const BigInteger exactRemainder = Big(numerator) % divisor;
        const auto differs = [&](const QuotientAndRemainder& result) {
            return result.quotient != exactQuotient || result.remainder != exactRemainder;
        };
        wrong += differs(callcost::DivideNormalizedPortable(numerator, divisor)) ? 1 : 0;
        wrong += differs(callcost::DivideNormalized(numerator, divisor)) ? 1 : 0;
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
