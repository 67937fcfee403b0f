// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// callcost_calls: writes COUNT lines "DURATION<TAB>DAY", the calls the
// benchmarks measure in one of their shapes (typed unless named), for the
// timings of callcost-cli --batch.
//
// Usage: callcost_calls COUNT [typed|billing|long]

#include "bench/inputs.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

std::optional<callcost::bench::CallShape> ShapeNamed(std::string_view name)
{
    using callcost::bench::CallShape;
    if (name == "typed") {
        return CallShape::kTyped;
    }
    if (name == "billing") {
        return CallShape::kBilling;
    }
    if (name == "long") {
        return CallShape::kLong;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv)
{
    char* end = nullptr;
    const unsigned long long count = argc == 2 || argc == 3 ? std::strtoull(argv[1], &end, 10) : 0;
    const std::optional<callcost::bench::CallShape> shape = ShapeNamed(argc == 3 ? argv[2] : "typed");
    if (end == nullptr || end == argv[1] || *end != '\0' || !shape) {
        std::fputs("usage: callcost_calls COUNT [typed|billing|long]\n", stderr);
        return 2;
    }
    callcost::bench::CallSource source(*shape);
    std::string line;
    for (unsigned long long i = 0; i < count; ++i) {
        const callcost::bench::TypedCall call = source.Next();
        line.assign(call.duration).append(1, '\t').append(call.day).append(1, '\n');
        if (std::fwrite(line.data(), 1, line.size(), stdout) != line.size()) {
            return 1;
        }
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
