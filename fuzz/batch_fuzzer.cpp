// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// The batch reader of callcost-cli on any input arriving in reads of any
// size: one output line for each input line, in order, nothing lost or
// merged, each what the click shows for that line (split at the first tab,
// no tab meaning an empty day, one trailing CR dropped, one byte-order
// mark dropped at the start; a failure's message with its final period).
// The first byte picks the separator. The second sets how the input
// arrives: its low six bits give the sizes of the reads, which run through
// 1 to that many bytes (0: as much as fits); with its high bit a line
// longer than a read buffer comes first, rejected at its first byte, which
// no number may hold under any separator, and echoed whole.

#include "fuzz/disagreement.h"
#include "oracle/expected_click.h"
#include "fuzz/fuzz_separator.h"

#include "cli/one_thread_batch.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

namespace {

using namespace callcost;
using namespace callcost::fuzz;

constexpr std::size_t kLongLine = 70000;
constexpr char kNeverInANumber = '\xFF';
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string ExpectedLine(std::string_view line, const FuzzSeparator& separator)
{
    if (line.ends_with('\r')) {
        line.remove_suffix(1);
    }
    const std::size_t tab = line.find('\t');
    const std::string_view duration = line.substr(0, tab);
    const std::string_view day = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
    return oracle::ExpectClick(duration, day, separator.utf8).Shown();
}

// Lines end at a newline; a last line without one still counts.
std::string ExpectedOutput(std::string_view input, const FuzzSeparator& separator)
{
    if (input.starts_with(kByteOrderMark)) {
        input.remove_prefix(kByteOrderMark.size());
        if (input.empty()) {
            return ExpectedLine("", separator) + '\n';
        }
    }
    std::string output;
    while (!input.empty()) {
        const std::size_t newline = input.find('\n');
        output += ExpectedLine(input.substr(0, newline), separator);
        output += '\n';
        input.remove_prefix(newline == std::string_view::npos ? input.size() : newline + 1);
    }
    return output;
}

// The input in reads of 1, 2, ... `largestRead` bytes in turn.
class PiecewiseSource : public ByteSource {
public:
    PiecewiseSource(std::string_view input, std::size_t largestRead) : rest_(input), largestRead_(largestRead) {}

    ReadResult Read(std::span<char> into) override
    {
        std::size_t count = std::min(into.size(), rest_.size());
        if (largestRead_ != 0) {
            count = std::min(count, 1 + reads_++ % largestRead_);
        }
        std::copy_n(rest_.data(), count, into.data());
        rest_.remove_prefix(count);
        return {count, 0};
    }

private:
    std::string_view rest_;
    std::size_t largestRead_;
    std::size_t reads_ = 0;
};

class StringSink : public ByteSink {
public:
    int Write(std::string_view bytes) override
    {
        written.append(bytes);
        return 0;
    }
    std::string written;
};

// The batch's answers; nothing when it reports a failure.
std::optional<std::string> BatchOutput(std::string_view input, std::size_t largestRead, DecimalSeparator separator)
{
    PiecewiseSource source(input, largestRead);
    StringSink sink;
    OneThreadBatch batch(sink, separator, false);
    if (batch.AnswerAll(source).kind != InputEnd::Kind::kEnd) {
        return std::nullopt;
    }
    return sink.written;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) {
        return 0;
    }
    const FuzzSeparator separator = SeparatorFromByte(data[0]);
    const std::size_t largestRead = data[1] & 0x3F;
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
    std::string input = (data[1] & 0x80) != 0 ? std::string(kLongLine, kNeverInANumber) + '\n' : std::string();
    input.append(text);

    const std::string expected = ExpectedOutput(input, separator);
    const std::optional<std::string> actual = BatchOutput(input, largestRead, separator.code);
    if (!actual) {
        Disagree({reinterpret_cast<const char*>(data), size}, "the batch reported a failure", expected, "");
    }
    if (*actual != expected) {
        Disagree({reinterpret_cast<const char*>(data), size}, "the batch", expected, *actual);
    }
    return 0;
}
