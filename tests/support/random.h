// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

// The random source of the tests, the generated texts and the benchmarks'
// inputs. The standard fixes the numbers std::mt19937_64 gives for a seed,
// but not what its distributions make of them, so every reduction here is
// our own: a seed gives the same inputs with every compiler and library.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <random>
#include <string>

namespace callcost::test {

class Random {
public:
    explicit Random(std::uint64_t seed) : engine_(seed) {}

    std::uint64_t Bits() { return engine_(); }
    // The slight bias of the remainder does not matter for test inputs.
    std::uint64_t Below(std::uint64_t bound) { return Bits() % bound; }
    int Between(int low, int high)
    {
        return low + static_cast<int>(Below(static_cast<std::uint64_t>(high - low) + 1));
    }
    bool Percent(unsigned percent) { return Below(100) < percent; }
    // The index of one of the weights, each as likely as its share of their
    // sum.
    std::size_t Weighted(std::initializer_list<unsigned> weights);

    // One of the items of a vector, an array or a built-in array.
    template <typename Items>
    const auto& Pick(const Items& items)
    {
        return items[static_cast<std::size_t>(Below(std::size(items)))];
    }

    char Digit() { return static_cast<char>('0' + Below(10)); }
    std::string Digits(int count);
    std::string DigitsLeadingNonZero(int count);

private:
    std::mt19937_64 engine_;
};

inline std::size_t Random::Weighted(std::initializer_list<unsigned> weights)
{
    std::uint64_t total = 0;
    for (const unsigned weight : weights) {
        total += weight;
    }
    std::uint64_t drawn = Below(total);
    std::size_t index = 0;
    for (const unsigned weight : weights) {
        if (drawn < weight) {
            break;
        }
        drawn -= weight;
        ++index;
    }
    return index;
}

inline std::string Random::Digits(int count)
{
    std::string digits;
    for (int i = 0; i < count; ++i) {
        digits += Digit();
    }
    return digits;
}

inline std::string Random::DigitsLeadingNonZero(int count)
{
    std::string digits(1, static_cast<char>('1' + Below(9)));
    return digits + Digits(count - 1);
}

}  // namespace callcost::test
