// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace callcost::bench {

using Body = std::function<void(benchmark::State&)>;

// Registers "<set>/<name>": our conversion on one set of inputs. A positive
// maxNanoseconds is the time a conversion should stay within.
void AddOurs(const std::string& set, const std::string& name, Body body, double maxNanoseconds = 0);

// Registers "<set>/<name>": a standard conversion on the same inputs as
// ours. A positive maxRatio is the largest acceptable ratio of our time to
// its time.
void AddReference(const std::string& set, const std::string& name, Body body, double maxRatio = 0);

// Console output that also keeps each benchmark's CPU time per iteration
// (the median when repeated) and ends with the comparison table.
class ComparingReporter : public benchmark::ConsoleReporter {
public:
    ComparingReporter() : ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    std::map<std::string, double> medianNs_;
    std::map<std::string, double> singleNs_;
};

// One conversion an iteration, cycling through the inputs, so that the time
// of an iteration is the time of one conversion.
template <typename Input, typename Convert>
void CycleThrough(benchmark::State& state, const std::vector<Input>& inputs, Convert convert)
{
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(convert(inputs[next]));
        if (++next == inputs.size()) {
            next = 0;
        }
    }
}

void RegisterReadBenchmarks();
void RegisterWriteBenchmarks();
void RegisterCostLineBenchmarks();

}  // namespace callcost::bench
