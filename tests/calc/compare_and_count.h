// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

// The one loop of the comparisons with an independent answer: many
// generated cases, each the tested answer against the reference's, the
// first few disagreements spelled out and all of them counted.

#include "calc/format/bit_cast.h"
#include "calc/format/extended_bits.h"
#include "tests/support/printable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <type_traits>

namespace callcost::test {

// Only the first few disagreements of a comparison are spelled out.
inline constexpr std::uint64_t kShownDisagreements = 10;

inline std::string Show(double value)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.17g (0x%016llx)", value,
                  static_cast<unsigned long long>(callcost::BitCast<std::uint64_t>(value)));
    return text;
}
inline std::string Show(std::uint64_t value) { return std::to_string(value); }
inline std::string Show(bool value) { return value ? "true" : "false"; }
// "sxxxx:ssssssssssssssss", sign-and-exponent then significand, in hex.
inline std::string Show(const callcost::ExtendedBits& bits)
{
    return HexDigits(bits.signAndExponent, 4) + ":" + HexDigits(bits.significand, 16);
}

// Empty when the results agree, doubles bit for bit, else what each side
// gave.
template <typename Result>
std::string Difference(const Result& tested, const Result& reference)
{
    if constexpr (std::is_same_v<Result, double>) {
        if (callcost::BitCast<std::uint64_t>(tested) == callcost::BitCast<std::uint64_t>(reference)) {
            return {};
        }
    } else if (tested == reference) {
        return {};
    }
    return "\n  tested:    " + Show(tested) + "\n  reference: " + Show(reference);
}

// The difference led by what was compared, named by `describe` only when
// needed.
template <typename Describe>
std::string WithOperands(std::string difference, Describe describe)
{
    return difference.empty() ? difference : describe() + difference;
}

// Cases 0 to count - 1, each checked by `difference(i)`, which is empty
// when the two answers agree. Prints the tally, so that a run shows how
// much it checked.
template <typename CaseDifference>
void CompareAndCount(std::string_view comparison, std::uint64_t count, CaseDifference difference)
{
    std::uint64_t disagreements = 0;
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::string found = difference(i);
        if (!found.empty() && ++disagreements <= kShownDisagreements) {
            ADD_FAILURE() << comparison << ", case " << i << ": " << found;
        }
    }
    std::cout << comparison << ": " << count << " cases, " << disagreements << " disagreements\n";
    EXPECT_EQ(disagreements, 0u) << comparison;
}

}  // namespace callcost::test
