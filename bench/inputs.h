// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include "random.h"

#include <cstddef>
#include <string>
#include <vector>

namespace callcost::bench {

struct TypedCall {
    std::string duration;
    std::string day;
};

// Calls as people type them, with "." as separator: whole minutes,
// quarters, two and twelve decimals, exponents, short fractions; days 1 to
// 7. The same calls on every run: a fixed seed and the tests' portable
// random source.
class TypedCallSource {
public:
    TypedCallSource();
    TypedCall Next();

private:
    test::Random random_;
};

// The first `count` calls of a TypedCallSource.
std::vector<TypedCall> TypedCalls(std::size_t count);

// `count` amounts: a few seen in use, then the costs of typed calls (tens
// of thousands of them distinct when there are a quarter million).
std::vector<double> TypedAmounts(std::size_t count);

// `count` finite doubles of random bits, over the whole range; fixed seed.
std::vector<double> RandomDoubles(std::size_t count);

}  // namespace callcost::bench
