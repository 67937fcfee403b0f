// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "bench/comparison.h"

#include <cstdio>
#include <optional>
#include <ostream>
#include <utility>

namespace callcost::bench {
namespace {

struct Entry {
    std::string set;
    std::string name;
    bool ours = false;
    double limit = 0;  // ns for ours, a ratio for a reference
};

std::vector<Entry>& Entries()
{
    static std::vector<Entry> entries;
    return entries;
}

std::string FullName(const Entry& entry) { return entry.set + "/" + entry.name; }

void Add(Entry entry, Body body)
{
    benchmark::RegisterBenchmark(FullName(entry).c_str(), std::move(body))->Unit(benchmark::kNanosecond);
    Entries().push_back(std::move(entry));
}

std::string Verdict(bool met) { return met ? "met" : "MISSED"; }

std::string Format(const char* format, auto... values)
{
    char text[160];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

}  // namespace

void AddOurs(const std::string& set, const std::string& name, Body body, double maxNanoseconds)
{
    Add({set, name, true, maxNanoseconds}, std::move(body));
}

void AddReference(const std::string& set, const std::string& name, Body body, double maxRatio)
{
    Add({set, name, false, maxRatio}, std::move(body));
}

void ComparingReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred) {
            continue;
        }
        const double ns = run.GetAdjustedCPUTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
        const std::string& name = run.run_name.function_name;
        if (run.run_type == Run::RT_Iteration) {
            singleNs_[name] = ns;
        } else if (run.aggregate_name == "median") {
            medianNs_[name] = ns;
        }
    }
}

void ComparingReporter::Finalize()
{
    ConsoleReporter::Finalize();
    const auto timeOf = [this](const Entry& entry) -> std::optional<double> {
        const std::string name = FullName(entry);
        if (const auto median = medianNs_.find(name); median != medianNs_.end()) {
            return median->second;
        }
        if (const auto single = singleNs_.find(name); single != singleNs_.end()) {
            return single->second;
        }
        return std::nullopt;
    };

    std::ostream& out = GetOutputStream();
    out << "\nCPU ns per conversion (median when repeated)\n"
        << Format("%-14s %-26s %8s   %-20s %8s %7s  %s\n", "inputs", "ours", "ns", "reference", "ns",
                  "ratio", "target");
    for (const Entry& ours : Entries()) {
        const std::optional<double> oursNs = timeOf(ours);
        if (!ours.ours || !oursNs) {
            continue;
        }
        if (ours.limit > 0) {
            out << Format("%-14s %-26s %8.1f   %-20s %8s %7s  <= %.0f ns %s\n", ours.set.c_str(),
                          ours.name.c_str(), *oursNs, "-", "-", "-", ours.limit,
                          Verdict(*oursNs <= ours.limit).c_str());
        }
        for (const Entry& reference : Entries()) {
            const std::optional<double> referenceNs = timeOf(reference);
            if (reference.ours || reference.set != ours.set || !referenceNs) {
                continue;
            }
            const double ratio = *oursNs / *referenceNs;
            const std::string target = reference.limit > 0
                ? Format("<= %.2f %s", reference.limit, Verdict(ratio <= reference.limit).c_str())
                : std::string();
            out << Format("%-14s %-26s %8.1f   %-20s %8.1f %7.3f  %s\n", ours.set.c_str(),
                          ours.name.c_str(), *oursNs, reference.name.c_str(), *referenceNs, ratio,
                          target.c_str());
        }
    }
    out.flush();
}

}  // namespace callcost::bench
