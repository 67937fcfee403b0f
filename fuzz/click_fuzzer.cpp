// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// The click on two arbitrary texts, against the model and the reference
// integer reader: the result line with the model's amount, or exactly the
// one message due, naming the offending text whole (NUL bytes included).
// The first byte picks the separator; the rest is split into the duration
// and the day by libFuzzer's data provider.

#include "fuzz/disagreement.h"
#include "oracle/expected_click.h"
#include "fuzz/fuzz_separator.h"

#include "calc/format/bit_cast.h"
#include "calc/call_cost.h"
#include "calc/exceptions.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

namespace {

using namespace callcost;
using namespace callcost::fuzz;
using oracle::ExpectedClick;

// The outcome of the click, and whether appending it to a text left that
// text as it was when the click failed.
std::string LibraryOutcome(std::string_view duration, std::string_view day, DecimalSeparator separator)
{
    try {
        return "line: " + CostResultLine(duration, day, separator);
    } catch (const Exception& failure) {
        const std::string before = "earlier lines\n";
        std::string lines = before;
        if (TryAppendCostResultLine(lines, duration, day, separator) == ResultLineFailure::kNone || lines != before) {
            return "the append did not fail alike, or changed the text to " + lines;
        }
        if (dynamic_cast<const EConvertError*>(&failure) != nullptr) {
            return "EConvertError: " + failure.Message();
        }
        if (dynamic_cast<const EOverflow*>(&failure) != nullptr) {
            return "EOverflow: " + failure.Message();
        }
        return "another exception: " + failure.Message();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const FuzzSeparator separator = SeparatorFromByte(data[0]);
    FuzzedDataProvider provider(data + 1, size - 1);
    const std::string duration = provider.ConsumeRandomLengthString();
    const std::string day = provider.ConsumeRemainingBytesAsString();
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    const ExpectedClick expected = oracle::ExpectClick(duration, day, separator.utf8);
    const std::string actual = LibraryOutcome(duration, day, separator.code);
    if (actual != expected.Described()) {
        Disagree(input, "the click", expected.Described(), actual);
    }
    if (expected.kind == ExpectedClick::Kind::kResultLine) {
        const double cost = CallCost(expected.duration, expected.day);
        if (BitCast<std::uint64_t>(cost) != BitCast<std::uint64_t>(expected.amount)) {
            Disagree(input, "CallCost", HexDigits(BitCast<std::uint64_t>(expected.amount), 16),
                     HexDigits(BitCast<std::uint64_t>(cost), 16));
        }
    }
    return 0;
}
