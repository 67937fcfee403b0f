// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// callcost_bench: the conversions of the calculation against the standard
// library's on the same inputs, and the whole click. The console output
// ends with the table of ratios; --benchmark_out writes the runs as JSON.

#include "bench/comparison.h"

#include <vector>

int main(int argc, char** argv)
{
    callcost::bench::RegisterReadBenchmarks();
    callcost::bench::RegisterWriteBenchmarks();
    callcost::bench::RegisterCostLineBenchmarks();

    // A core here takes some tenths of a second under load to reach full
    // speed, and without a warm-up the first benchmarks measure the ramp.
    // The default goes first, so that one given on the command line wins.
    static char warmUp[] = "--benchmark_min_warmup_time=0.3";
    std::vector<char*> arguments(argv, argv + argc);
    arguments.insert(arguments.begin() + 1, warmUp);
    int count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);

    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) {
        return 1;
    }
    // Which extended type the calculation was built with: the same
    // benchmarks built both ways compare the two.
    benchmark::AddCustomContext("extended type", CALLCOST_SOFT_EXTENDED ? "software (SoftExtended)"
                                                                        : "x87 long double (X87Extended)");
    callcost::bench::ComparingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
