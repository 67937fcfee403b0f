// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

// Runs one extended operation over many generated operands against a
// reference and counts the cases where the two differ.

#include "extended_operands.h"

#include "bit_cast.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>
#include <type_traits>

namespace extended_operands {

inline std::string Show(double value)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.17g (0x%016llx)", value,
                  static_cast<unsigned long long>(callcost::BitCast<std::uint64_t>(value)));
    return text;
}
inline std::string Show(std::uint64_t value) { return std::to_string(value); }
inline std::string Show(bool value) { return value ? "true" : "false"; }

// Empty when the results agree bit for bit, else what each side gave.
template <typename Result>
std::string Difference(const Result& actual, const Result& reference)
{
    if constexpr (std::is_same_v<Result, double>) {
        if (callcost::BitCast<std::uint64_t>(actual) == callcost::BitCast<std::uint64_t>(reference)) {
            return {};
        }
    } else if (actual == reference) {
        return {};
    }
    return "\n  tested:    " + Show(actual) + "\n  reference: " + Show(reference);
}

// The difference led by the operands, named by `describe` only when needed.
template <typename Describe>
std::string WithOperands(std::string difference, Describe describe)
{
    return difference.empty() ? difference : describe() + difference;
}

// `count` cases from `generate(operands)`, each checked by `compare`, which
// returns WithOperands(Difference(...), ...). Prints the
// tally, so that a run shows how much it checked.
template <typename Generate, typename Compare>
void CompareOverOperands(const std::string& operation, std::uint64_t count, std::uint64_t seed, Generate generate,
                         Compare compare)
{
    constexpr std::uint64_t kShownDisagreements = 10;
    Operands operands(seed);
    std::uint64_t disagreements = 0;
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::string difference = compare(generate(operands));
        if (!difference.empty() && ++disagreements <= kShownDisagreements) {
            ADD_FAILURE() << operation << ", case " << i << ": " << difference;
        }
    }
    std::cout << operation << ": " << count << " cases, " << disagreements << " disagreements\n";
    EXPECT_EQ(disagreements, 0u) << operation;
}

}  // namespace extended_operands
