// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "fuzz/disagreement.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace callcost::fuzz {

std::string Printable(std::string_view text)
{
    return test::Printable(text, 400);
}

namespace {

std::size_t FirstDifference(std::string_view a, std::string_view b)
{
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) {
        ++at;
    }
    return at;
}

}  // namespace

void Disagree(std::string_view input, std::string_view what, std::string_view expected, std::string_view actual)
{
    // Long answers are shown from a little before where they part.
    constexpr std::size_t kContext = 40;
    const std::size_t differ = FirstDifference(expected, actual);
    const std::size_t from = differ > kContext ? differ - kContext : 0;
    std::fprintf(stderr, "DISAGREEMENT: %.*s\n  input:    %s\n  answers part at byte %zu; from byte %zu:\n"
                 "  expected: %s\n  actual:   %s\n",
                 static_cast<int>(what.size()), what.data(), Printable(input).c_str(), differ, from,
                 Printable(expected.substr(std::min(from, expected.size()))).c_str(),
                 Printable(actual.substr(std::min(from, actual.size()))).c_str());
    std::abort();
}

}  // namespace callcost::fuzz
