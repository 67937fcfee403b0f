// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include <string>
#include <string_view>

namespace callcost {

// A failure's message that names the text it is about, standing between
// two fixed parts. Kept in parts so that a text of any length can be shown
// without being copied into a message first.
struct NamingMessage {
    std::string_view before;
    std::string_view after;

    std::string Naming(std::string_view text) const
    {
        std::string message;
        message.reserve(before.size() + text.size() + after.size());
        message.append(before).append(text).append(after);
        return message;  // by name, so moved: append's reference would be copied
    }
};

inline constexpr NamingMessage kInvalidFloatMessage{"'", "' is not a valid floating point value"};
inline constexpr NamingMessage kInvalidIntegerMessage{"'", "' is not a valid integer value"};
inline constexpr std::string_view kOverflowMessage = "Floating point overflow";

}  // namespace callcost
