// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include "tests/support/random.h"

#include <cstddef>
#include <string>
#include <vector>

namespace callcost::bench {

struct TypedCall {
    std::string duration;
    std::string day;
};

// The calls the benchmarks measure, with "." as separator and days 1 to 7:
enum class CallShape {
    // as people type them: whole minutes, quarters, two and twelve
    // decimals, exponents, short fractions (8 bytes a line);
    kTyped,
    // as a billing export lists them: whole minutes under 20 most of all,
    // some with one or two decimals, a few fractions of a stopwatch's
    // seconds and exponents (6 bytes a line);
    kBilling,
    // the stopwatch's fractions with all the digits a double holds
    // (20 bytes a line).
    kLong,
};

// The calls of a shape, the same on every run: a fixed seed and the tests'
// portable random source.
class CallSource {
public:
    explicit CallSource(CallShape shape);
    TypedCall Next();

private:
    std::string TypedDuration();
    std::string BillingDuration();
    std::string StopwatchDuration(int digits);

    CallShape shape_;
    test::Random random_;
};

// The first `count` calls of a shape.
std::vector<TypedCall> Calls(std::size_t count, CallShape shape);
std::vector<TypedCall> TypedCalls(std::size_t count);

// `count` amounts: a few seen in use, then the costs of typed calls (tens
// of thousands of them distinct when there are a quarter million).
std::vector<double> TypedAmounts(std::size_t count);

// `count` finite doubles of random bits, over the whole range; fixed seed.
std::vector<double> RandomDoubles(std::size_t count);

}  // namespace callcost::bench
