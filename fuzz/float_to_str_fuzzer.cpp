// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// FloatToStr on any finite double (eight bytes of bit pattern, then a byte
// picking the separator), against the exact model's text. Infinities and
// NaNs are outside FloatToStr's domain: no amount is ever one. Under every
// separator that may be used, the amount stays one line and reads back as
// the same number as it does written with ".".

#include "fuzz/disagreement.h"
#include "oracle/exact_model.h"
#include "oracle/expected_click.h"
#include "fuzz/fuzz_separator.h"

#include "calc/format/bit_cast.h"
#include "calc/decimal_separator.h"
#include "calc/float_to_str.h"
#include "calc/str_to_float.h"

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
    const std::string expected = oracle::ModelWriteAmount(value, separator.utf8);
    const std::string actual = FloatToStr(value, separator.code);
    if (actual != expected) {
        Disagree({reinterpret_cast<const char*>(data), size}, "FloatToStr", expected, actual);
    }
    if (IsUsableDecimalSeparator(separator.code)) {
        const std::string withPoint = FloatToStr(value, U'.');
        const auto readBack = StrToFloat(actual, separator.code).Bits();
        const auto readWithPoint = StrToFloat(withPoint, U'.').Bits();
        const bool sameNumber = readBack.signAndExponent == readWithPoint.signAndExponent &&
                                readBack.significand == readWithPoint.significand;
        if (!sameNumber || actual.find_first_of("\n\r\t") != std::string::npos) {
            Disagree({reinterpret_cast<const char*>(data), size}, "the amount under a usable separator", withPoint,
                     actual);
        }
    }
    return 0;
}
