// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace oracle {

// What a click on the two texts must give, worked out with the exact model
// and the reference integer reader, sharing no code with the library.
struct ExpectedClick {
    enum class Kind { kResultLine, kInvalidDuration, kOverflow, kInvalidDay };

    Kind kind = Kind::kResultLine;
    std::string text;  // the result line, or the failure's message
    // For a result line: the stored duration, the day and the cost.
    double duration = 0.0;
    std::int32_t day = 0;
    double amount = 0.0;

    // What the error box or a batch line shows: a failure's message gets
    // its final period, every message ending in a letter.
    std::string Shown() const { return kind == Kind::kResultLine ? text : text + "."; }
    // The outcome as one text: "line: " and the result line, or the
    // failure's kind, "EConvertError: " or "EOverflow: ", and its message.
    std::string Described() const
    {
        switch (kind) {
        case Kind::kResultLine:
            return "line: " + text;
        case Kind::kOverflow:
            return "EOverflow: " + text;
        case Kind::kInvalidDuration:
        case Kind::kInvalidDay:
            break;
        }
        return "EConvertError: " + text;
    }
};

// The separator as its UTF-8 bytes, one to four of them.
ExpectedClick ExpectClick(std::string_view duration, std::string_view day, std::string_view separator);

}  // namespace oracle
