// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// StrToInt on any bytes, against the plain reference reader: the same
// texts accepted with the same value, and for a rejected text the message
// naming the whole text.

#include "fuzz/disagreement.h"
#include "oracle/reference_str_to_int.h"

#include "calc/exceptions.h"
#include "calc/str_to_int.h"

#include <cstdint>
#include <string>

namespace {

using namespace callcost;
using namespace callcost::fuzz;

std::string ReferenceOutcome(std::string_view text)
{
    if (const std::optional<std::int32_t> value = oracle::ReferenceStrToInt(text)) {
        return "value " + std::to_string(*value);
    }
    return "EConvertError: '" + std::string(text) + "' is not a valid integer value";
}

std::string LibraryOutcome(std::string_view text)
{
    try {
        return "value " + std::to_string(StrToInt(text));
    } catch (const EConvertError& e) {
        return "EConvertError: " + e.Message();
    } catch (const Exception& e) {
        return "another exception: " + e.Message();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string expected = ReferenceOutcome(text);
    const std::string actual = LibraryOutcome(text);
    if (actual != expected) {
        Disagree(text, "StrToInt", expected, actual);
    }
    return 0;
}
