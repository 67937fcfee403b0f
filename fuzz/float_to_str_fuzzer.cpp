// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// FloatToStr on any finite double (eight bytes of bit pattern, then a byte
// picking the separator), against the exact model's text. Infinities and
// NaNs are outside FloatToStr's domain: no amount is ever one.

#include "disagreement.h"
#include "expected_click.h"
#include "fuzz_separator.h"

#include "bit_cast.h"
#include "float_to_str.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace callcost;
    using namespace callcost::fuzz;

    std::uint64_t bits = 0;
    if (size < sizeof bits) {
        return 0;
    }
    std::memcpy(&bits, data, sizeof bits);
    const double value = callcost::BitCast<double>(bits);
    if (!std::isfinite(value)) {
        return 0;
    }
    const FuzzSeparator separator = size > sizeof bits ? SeparatorFromByte(data[sizeof bits]) : FuzzSeparator{};
    const std::string expected = ModelAmountText(value, separator);
    const std::string actual = FloatToStr(value, separator.code);
    if (actual != expected) {
        Disagree({reinterpret_cast<const char*>(data), size}, "FloatToStr", expected, actual);
    }
    return 0;
}
