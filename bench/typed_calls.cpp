// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// callcost_typed_calls: writes COUNT lines "DURATION<TAB>DAY", the typed
// calls the benchmarks measure, for the timings of callcost-cli --batch.
//
// Usage: callcost_typed_calls COUNT

#include "inputs.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    char* end = nullptr;
    const unsigned long long count = argc == 2 ? std::strtoull(argv[1], &end, 10) : 0;
    if (end == nullptr || end == argv[1] || *end != '\0') {
        std::fputs("usage: callcost_typed_calls COUNT\n", stderr);
        return 2;
    }
    callcost::bench::TypedCallSource source;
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
