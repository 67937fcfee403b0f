// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// StrToFloat on any bytes under any separator (the first byte picks it),
// against the exact model: the same texts accepted, the same extended value
// bit for bit, the same double or overflow when stored, and for a rejected
// text the same message, naming the whole text; and the text read and
// stored at once, the same double, infinite where storing overflows.

#include "fuzz/disagreement.h"
#include "oracle/expected_click.h"
#include "fuzz/fuzz_separator.h"

#include "calc/format/bit_cast.h"
#include "oracle/exact_model.h"
#include "calc/exceptions.h"
#include "calc/store_as_double.h"
#include "calc/str_to_float.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace {

using namespace callcost;
using namespace callcost::fuzz;

std::string Describe(std::uint16_t signAndExponent, std::uint64_t significand)
{
    return "extended " + HexDigits(signAndExponent, 4) + ":" + HexDigits(significand, 16);
}

std::string DescribeStored(double stored)
{
    return ", double " + HexDigits(BitCast<std::uint64_t>(stored), 16);
}

std::string InvalidMessage(std::string_view text)
{
    return "EConvertError: '" + std::string(text) + "' is not a valid floating point value";
}

std::string DescribeStoredAtOnce(std::optional<double> stored)
{
    return stored ? ", at once" + DescribeStored(*stored) : ", at once nothing";
}

std::string ModelOutcome(std::string_view text, const FuzzSeparator& separator)
{
    const oracle::ModelReading reading = oracle::ModelReadDuration(text, separator.utf8);
    const std::string read = Describe(reading.extended.signAndExponent, reading.extended.significand);
    switch (reading.outcome) {
    case oracle::ReadOutcome::InvalidText:
        return InvalidMessage(text) + DescribeStoredAtOnce(std::nullopt);
    case oracle::ReadOutcome::TooLargeForDouble: {
        const double infinity = std::numeric_limits<double>::infinity();
        const bool negative = extended_format::IsNegative(reading.extended);
        return read + ", EOverflow: Floating point overflow" + DescribeStoredAtOnce(negative ? -infinity : infinity);
    }
    case oracle::ReadOutcome::Stored:
        break;
    }
    return read + DescribeStored(reading.stored) + DescribeStoredAtOnce(reading.stored);
}

std::string ReadThenStoredOutcome(std::string_view text, const FuzzSeparator& separator)
{
    Extended value;
    try {
        value = StrToFloat(text, separator.code);
    } catch (const EConvertError& e) {
        return "EConvertError: " + e.Message();
    } catch (const Exception& e) {
        return "another exception: " + e.Message();
    }
    const ExtendedBits bits = value.Bits();
    const std::string read = Describe(bits.signAndExponent, bits.significand);
    try {
        return read + DescribeStored(StoreAsDouble(value));
    } catch (const EOverflow& e) {
        return read + ", EOverflow: " + e.Message();
    }
}

std::string LibraryOutcome(std::string_view text, const FuzzSeparator& separator)
{
    return ReadThenStoredOutcome(text, separator) + DescribeStoredAtOnce(TryStrToFloatStored(text, separator.code));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const FuzzSeparator separator = SeparatorFromByte(data[0]);
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string expected = ModelOutcome(text, separator);
    const std::string actual = LibraryOutcome(text, separator);
    if (actual != expected) {
        Disagree({reinterpret_cast<const char*>(data), size}, "StrToFloat", expected, actual);
    }
    return 0;
}
