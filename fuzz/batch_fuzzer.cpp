// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// The batch reader of callcost-cli on any input: one output line for each
// input line, in order, nothing lost or merged, each what the click shows
// for that line (split at the first tab, no tab meaning an empty day, one
// trailing CR dropped; a failure's message with its final period).
// The first byte picks the separator. A second byte below 8 puts a long
// line in front of the rest, so that the end of the reader's first chunk
// falls that many bytes into it: lines, CRs and tabs across the boundary.
// The long line is rejected at its first byte, which no number may hold
// under any separator, so that it costs little more than its copying.

#include "disagreement.h"
#include "expected_click.h"
#include "fuzz_separator.h"

#include "batch.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

using namespace callcost;
using namespace callcost::fuzz;

// The size in which RunBatch reads. Were it to change, the long line would
// no longer end at a chunk boundary, but what is checked would still hold.
constexpr std::size_t kReadChunk = std::size_t{1} << 16;
constexpr unsigned kLastBoundaryOffset = 7;
constexpr char kNeverInANumber = '\xFF';

// A line ending `offset` bytes before the end of the first chunk.
std::string LongLineBefore(std::size_t offset)
{
    return std::string(kReadChunk - 1 - offset, kNeverInANumber) + '\n';
}

std::string ExpectedLine(std::string_view line, const FuzzSeparator& separator)
{
    if (line.ends_with('\r')) {
        line.remove_suffix(1);
    }
    const std::size_t tab = line.find('\t');
    const std::string_view duration = line.substr(0, tab);
    const std::string_view day = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
    return ExpectClick(duration, day, separator).Shown();
}

// Lines end at a newline; a last line without one still counts.
std::string ExpectedOutput(std::string_view input, const FuzzSeparator& separator)
{
    std::string output;
    while (!input.empty()) {
        const std::size_t newline = input.find('\n');
        output += ExpectedLine(input.substr(0, newline), separator);
        output += '\n';
        input.remove_prefix(newline == std::string_view::npos ? input.size() : newline + 1);
    }
    return output;
}

// RunBatch on the bytes through memory streams; nothing when it reports a
// failure.
std::optional<std::string> BatchOutput(std::string& input, DecimalSeparator separator)
{
    std::FILE* in = input.empty() ? std::fopen("/dev/null", "r") : fmemopen(input.data(), input.size(), "r");
    char* written = nullptr;
    std::size_t writtenSize = 0;
    std::FILE* out = open_memstream(&written, &writtenSize);
    if (in == nullptr || out == nullptr) {
        std::perror("batch_fuzzer: memory streams");
        std::abort();
    }
    const bool ok = RunBatch(in, out, separator);
    std::fclose(in);
    std::fclose(out);
    std::string output(written, writtenSize);
    std::free(written);
    return ok ? std::optional(output) : std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) {
        return 0;
    }
    const FuzzSeparator separator = SeparatorFromByte(data[0]);
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
    std::string input = data[1] <= kLastBoundaryOffset ? LongLineBefore(data[1]) : std::string();
    input.append(text);

    const std::string expected = ExpectedOutput(input, separator);
    const std::optional<std::string> actual = BatchOutput(input, separator.code);
    if (!actual) {
        Disagree({reinterpret_cast<const char*>(data), size}, "RunBatch reported a failure", expected, "");
    }
    if (*actual != expected) {
        Disagree({reinterpret_cast<const char*>(data), size}, "RunBatch", expected, *actual);
    }
    return 0;
}
