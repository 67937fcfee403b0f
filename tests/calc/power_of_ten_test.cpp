// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// The table of powers of ten, proved entry by entry against the exact
// powers, and the scaling against the exact model: its factors are the
// table's, and its steps come in their order, each rounded on its own.

#include "tests/calc/compare_and_count.h"
#include "oracle/exact_value.h"

#include "calc/extended.h"
#include "calc/power_of_ten.h"
#include "calc/power_of_ten_table.h"
#include "calc/str_to_float.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using callcost::ExtendedBits;
using callcost::test::Show;
using oracle::BigInteger;
using namespace callcost::extended_format;

// Every p whose scaling is one factor of the table times 1.
std::vector<unsigned> TablePowers()
{
    std::vector<unsigned> powers;
    for (unsigned p = 0; p < 32; ++p) {
        powers.push_back(p);
    }
    for (unsigned i = 1; i <= 15; ++i) {
        powers.push_back(32 * i);
    }
    for (unsigned i = 1; i <= 9; ++i) {
        powers.push_back(512 * i);
    }
    return powers;
}

struct TableEntry {
    unsigned power;
    callcost::ExtendedBits bits;
};

std::vector<TableEntry> TableEntries()
{
    std::vector<TableEntry> entries;
    const auto add = [&entries](const auto& table, unsigned step) {
        for (unsigned i = 0; i < table.size(); ++i) {
            entries.push_back({i * step, table[i]});
        }
    };
    add(callcost::kUnitPowersOfTen, 1);
    add(callcost::kThirtyTwoPowersOfTen, 32);
    add(callcost::kFiveTwelvePowersOfTen, 512);
    return entries;
}

// Whether the entry s x 2^e is the value nearest to 10^k among those with
// a 64-bit significand: a normal stored form, and 10^k strictly closer to
// it than half the gap to either neighbour, s x 2^e +- 2^(e-1), the gap
// below being half as wide when s is 2^63. No power of ten lies exactly
// half-way: up to 10^27 the entries are exact, and from 10^28 on 5^k needs
// more than 65 bits. All in integers, times 2^(2-e) when e < 2.
testing::AssertionResult IsNearestToPowerOfTen(unsigned power, const callcost::ExtendedBits& bits)
{
    const int biased = bits.signAndExponent;
    if (biased < 1 || biased >= kInfiniteExponent || (bits.significand & kIntegerBit) == 0) {
        return testing::AssertionFailure() << "not a positive normal stored form";
    }
    const int quarterExponent = biased - kBiasToLastBit - 2;  // units of a quarter of the last place
    const auto up = static_cast<std::size_t>(quarterExponent > 0 ? quarterExponent : 0);
    const auto down = static_cast<std::size_t>(quarterExponent < 0 ? -quarterExponent : 0);
    const BigInteger exact = boost::multiprecision::pow(BigInteger(10), power) << down;
    const BigInteger entry = BigInteger(bits.significand) << (2 + up);
    const BigInteger halfGapAbove = BigInteger(2) << up;
    const BigInteger halfGapBelow = BigInteger(bits.significand == kIntegerBit ? 1 : 2) << up;
    if (exact + halfGapBelow > entry && exact < entry + halfGapAbove) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "10^" << power << " is not within half a unit of " << Show(bits);
}

TEST(PowerOfTenTable, EveryEntryIsTheNearestExtendedValueToItsPower)
{
    for (const TableEntry& entry : TableEntries()) {
        EXPECT_TRUE(IsNearestToPowerOfTen(entry.power, entry.bits));
        EXPECT_EQ(entry.bits, oracle::NearestExtendedToPowerOfTen(entry.power)) << "10^" << entry.power;
    }
}

// The proof itself tells a neighbour from the nearest value.
TEST(PowerOfTenTable, TheProofRejectsTheNeighbours)
{
    for (const TableEntry& entry : TableEntries()) {
        const callcost::ExtendedBits above{entry.bits.signAndExponent, entry.bits.significand + 1};
        EXPECT_FALSE(IsNearestToPowerOfTen(entry.power, above)) << "10^" << entry.power;
        if (entry.bits.significand != kIntegerBit) {
            const callcost::ExtendedBits below{entry.bits.signAndExponent, entry.bits.significand - 1};
            EXPECT_FALSE(IsNearestToPowerOfTen(entry.power, below)) << "10^" << entry.power;
        }
    }
}

TEST(PowerOfTenTable, EveryFactorIsTheNearestExtendedValue)
{
    const callcost::Extended one = callcost::Extended::FromInteger(1);
    for (const unsigned p : TablePowers()) {
        const callcost::ExtendedBits library = callcost::ScaleByPowerOfTen(one, p).Bits();
        const ExtendedBits nearest = oracle::NearestExtendedToPowerOfTen(p);
        EXPECT_EQ(library, nearest)
            << "10^" << p << ": table " << Show(library) << ", nearest " << Show(nearest);
    }
}

TEST(PowerOfTenTable, DividingByEveryFactorIsRoundedOnce)
{
    const callcost::Extended one = callcost::Extended::FromInteger(1);
    const ExtendedBits modelOne = oracle::ExtendedFromInteger(1);
    for (const unsigned p : TablePowers()) {
        const std::int64_t negative = -static_cast<std::int64_t>(p);
        const callcost::ExtendedBits library = callcost::ScaleByPowerOfTen(one, negative).Bits();
        const ExtendedBits quotient =
            oracle::Divide(modelOne, oracle::NearestExtendedToPowerOfTen(p));
        EXPECT_EQ(library, quotient)
            << "1 / 10^" << p << ": library " << Show(library) << ", model " << Show(quotient);
    }
}

TEST(ScalingSteps, QuotientVanishesFromTenToThe5120)
{
    // The largest extended value still has a quotient by 10^5119, about
    // 1.19e-187; by 10^5120 it is zero whatever the value.
    const ExtendedBits largest{kInfiniteExponent - 1, ~std::uint64_t{0}};
    const ExtendedBits expected = oracle::ScaleByPowerOfTen(largest, -5119);
    ASSERT_FALSE(IsZero(expected));
    EXPECT_EQ(callcost::ScaleByPowerOfTen(callcost::Extended::FromBits(largest), -5119).Bits(), expected)
        << "model " << Show(expected);

    const ExtendedBits positiveZero = SignedZero(false);
    const ExtendedBits negativeZero = SignedZero(true);
    EXPECT_EQ(callcost::ScaleByPowerOfTen(callcost::Extended::FromBits(largest), -5120).Bits(), positiveZero);
    EXPECT_EQ(callcost::ScaleByPowerOfTen(callcost::Extended::FromBits(oracle::Negated(largest)), -5120).Bits(),
              negativeZero);
    EXPECT_EQ(callcost::ScaleByPowerOfTen(callcost::Extended::FromBits(largest), -1000000).Bits(), positiveZero);
}

// 4829816386 / 10^1172 divides by 10^20, 10^128 and 10^1024 in that order;
// in the reverse order the last bit comes out one higher (found with the
// model).
TEST(ScalingSteps, FactorsComeSmallestFirst)
{
    constexpr std::uint64_t kValue = 4829816386;
    constexpr std::int64_t kPower = -1172;
    const ExtendedBits x = oracle::ExtendedFromInteger(kValue);
    const ExtendedBits inOrder = oracle::ScaleByPowerOfTen(x, kPower);
    ExtendedBits reversed = x;
    for (const unsigned factor : {1024u, 128u, 20u}) {
        reversed = oracle::Divide(reversed, oracle::NearestExtendedToPowerOfTen(factor));
    }
    ASSERT_NE(inOrder, reversed) << "the case no longer tells the orders apart";

    const callcost::ExtendedBits library =
        callcost::ScaleByPowerOfTen(callcost::Extended::FromInteger(kValue), kPower).Bits();
    EXPECT_EQ(library, inOrder) << "library " << Show(library) << ", in order " << Show(inOrder)
                                        << ", reversed " << Show(reversed);
    const callcost::ExtendedBits read = callcost::StrToFloat("4829816386e-1172", U'.').Bits();
    EXPECT_EQ(read, inOrder) << "read " << Show(read) << ", in order " << Show(inOrder);
}

// 10^33 is 10^1 x 10^32, rounded after the product: one unit of the last
// place above the extended value nearest to 10^33.
TEST(ScalingSteps, EachStepIsRoundedNotThePower)
{
    const ExtendedBits stepped = oracle::ScaleByPowerOfTen(oracle::ExtendedFromInteger(1), 33);
    const ExtendedBits nearest = oracle::NearestExtendedToPowerOfTen(33);
    ASSERT_NE(stepped, nearest) << "the case no longer tells the two apart";

    const callcost::ExtendedBits library =
        callcost::ScaleByPowerOfTen(callcost::Extended::FromInteger(1), 33).Bits();
    EXPECT_EQ(library, stepped) << "library " << Show(library) << ", stepped " << Show(stepped)
                                        << ", nearest " << Show(nearest);
    EXPECT_EQ(callcost::StrToFloat("1e33", U'.').Bits(), stepped);
}

TEST(ScalingSteps, ZeroPowerLeavesTheValue)
{
    const ExtendedBits third = oracle::NearestExtendedToRatio(1, 3);
    EXPECT_EQ(callcost::ScaleByPowerOfTen(callcost::Extended::FromBits(third), 0).Bits(), third);
    const ExtendedBits tiny{0, 1};
    EXPECT_EQ(callcost::ScaleByPowerOfTen(callcost::Extended::FromBits(tiny), 0).Bits(), tiny);
}

}  // namespace
