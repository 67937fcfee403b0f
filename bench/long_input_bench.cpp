// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// Long lines through the readers and the batch reader: the time per byte
// must stay the same from a kilobyte to ten megabytes, whatever the shape
// of the line. Each shape is one of the costliest for its reader: every
// byte of it is looked at, and most of them feed the arithmetic.

#include "calc/exceptions.h"
#include "cli/one_thread_batch.h"
#include "calc/str_to_float.h"
#include "calc/str_to_int.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace callcost::bench {
namespace {

using Shape = std::function<std::string(std::size_t size)>;

struct NamedShape {
    const char* name;
    Shape make;
};

// A run of `count` digits cycling through all ten.
std::string Digits(std::size_t count)
{
    std::string digits(count, '0');
    for (std::size_t i = 0; i < count; ++i) {
        digits[i] = static_cast<char>('0' + (i * 7 + 3) % 10);
    }
    return digits;
}

// Bytes from a fixed generator, none of them a newline.
std::string Garbage(std::size_t count)
{
    std::string bytes(count, '\0');
    std::uint32_t state = 12345;
    for (char& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 24);
        if (byte == '\n') {
            byte = '?';
        }
    }
    return bytes;
}

// Filler, then a tail: `size` bytes in all.
std::string Padded(char filler, std::string_view tail, std::size_t size)
{
    return std::string(size - tail.size(), filler).append(tail);
}

std::vector<NamedShape> DurationShapes()
{
    return {
        {"digits", [](std::size_t n) { return "1" + Digits(n - 1); }},
        {"fraction", [](std::size_t n) { return "0." + Digits(n - 2); }},
        {"leading_zeros", [](std::size_t n) { return Padded('0', "1.5", n); }},
        {"exponent_zeros", [](std::size_t n) { return "1E" + Padded('0', "5", n - 2); }},
        {"spaces", [](std::size_t n) { return Padded(' ', "10", n); }},
        {"garbage", [](std::size_t n) { return Garbage(n); }},
    };
}

std::vector<NamedShape> DayShapes()
{
    return {
        {"leading_zeros", [](std::size_t n) { return Padded('0', "6", n); }},
        {"hex_zeros", [](std::size_t n) { return "$" + Padded('0', "6", n - 1); }},
        {"spaces", [](std::size_t n) { return Padded(' ', "6", n); }},
        {"garbage", [](std::size_t n) { return Garbage(n); }},
    };
}

// Whole lines for the batch reader, the newline counted in the size.
std::vector<NamedShape> BatchShapes()
{
    return {
        {"duration_spaces", [](std::size_t n) { return Padded(' ', "10\t6\n", n); }},
        {"duration_zeros", [](std::size_t n) { return Padded('0', "10\t6\n", n); }},
        {"day_zeros", [](std::size_t n) { return "10\t" + Padded('0', "6\n", n - 3); }},
        {"garbage", [](std::size_t n) { return Garbage(n - 1) + "\n"; }},
        {"short_lines", [](std::size_t n) {
             std::string lines;
             while (lines.size() + 5 <= n) {
                 lines += "10\t6\n";
             }
             return lines;
         }},
    };
}

// The length for the fit, and the time per byte: CPU seconds over all the
// bytes read, shown as "2.4ns".
void CountBytes(benchmark::State& state, std::size_t size)
{
    const auto bytes = static_cast<std::int64_t>(size);
    state.SetComplexityN(bytes);
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["per_byte"] = benchmark::Counter(
        static_cast<double>(size), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

template <typename Read>
void ReadWhole(benchmark::State& state, const Shape& shape, Read read)
{
    const std::string text = shape(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(read(text));
        } catch (const EConvertError& e) {
            benchmark::DoNotOptimize(e.Message().size());
        }
    }
    CountBytes(state, text.size());
}

// The input from memory in the reads a file would give, the answers
// counted and dropped.
class TextSource : public ByteSource {
public:
    explicit TextSource(std::string_view text) : rest_(text) {}
    ReadResult Read(std::span<char> into) override
    {
        const std::size_t count = std::min(into.size(), rest_.size());
        std::copy_n(rest_.data(), count, into.data());
        rest_.remove_prefix(count);
        return {count, 0};
    }

private:
    std::string_view rest_;
};

class DroppingSink : public ByteSink {
public:
    int Write(std::string_view bytes) override
    {
        benchmark::DoNotOptimize(bytes.data());
        return 0;
    }
};

void BatchWhole(benchmark::State& state, const Shape& shape)
{
    const std::string input = shape(static_cast<std::size_t>(state.range(0)));
    DroppingSink out;
    OneThreadBatch batch(out, U'.', false);
    for (auto _ : state) {
        TextSource in(input);
        if (batch.AnswerAll(in).kind != InputEnd::Kind::kEnd) {
            state.SkipWithError("the batch reader failed");
        }
    }
    CountBytes(state, input.size());
}

constexpr std::int64_t kKilobyte = 1 << 10;
constexpr std::int64_t kMegabyte = 1 << 20;

void Sizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(kKilobyte)->Arg(kMegabyte)->Arg(10 * kMegabyte)->Complexity(benchmark::oN);
    benchmark->Unit(benchmark::kMicrosecond);
}

void Register()
{
    for (const NamedShape& shape : DurationShapes()) {
        Sizes(benchmark::RegisterBenchmark(("StrToFloat/" + std::string(shape.name)).c_str(),
                                           [make = shape.make](benchmark::State& state) {
                                               ReadWhole(state, make, [](const std::string& text) {
                                                   return StrToFloat(text, U'.').IsZero();
                                               });
                                           }));
    }
    for (const NamedShape& shape : DayShapes()) {
        Sizes(benchmark::RegisterBenchmark(("StrToInt/" + std::string(shape.name)).c_str(),
                                           [make = shape.make](benchmark::State& state) {
                                               ReadWhole(state, make, [](const std::string& text) {
                                                   return StrToInt(text);
                                               });
                                           }));
    }
    for (const NamedShape& shape : BatchShapes()) {
        Sizes(benchmark::RegisterBenchmark(("RunBatch/" + std::string(shape.name)).c_str(),
                                           [make = shape.make](benchmark::State& state) { BatchWhole(state, make); }));
    }
}

}  // namespace
}  // namespace callcost::bench

int main(int argc, char** argv)
{
    callcost::bench::Register();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
