// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "tests/calc/fails_with.h"
#include "calc/str_to_int.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace callcost {
namespace {

struct IntCase {
    std::string text;
    std::optional<std::int32_t> value;  // nothing: not a valid integer
};

TEST(IntegerTest, AcceptsExactlyTheIntegers)
{
    constexpr auto kInvalid = std::nullopt;
    const std::vector<IntCase> cases = {
        {"6", 6}, {"+6", 6}, {"06", 6}, {"$6", 6}, {"x6", 6}, {"X6", 6},
        {"0x6", 6}, {"0X6", 6}, {"   6", 6}, {"  +$6", 6}, {"-6", -6},
        {"0", 0}, {"-0", 0}, {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1}, {"0002147483647", 2147483647},
        {"$FFFFFFFF", -1}, {"$ffffffff", -1}, {"-$FFFFFFFF", 1},
        {"$7FFFFFFF", 2147483647}, {"$80000000", -2147483647 - 1},
        {"-$80000000", -2147483647 - 1}, {"$00000000FFFFFFFF", -1},
        {"0x0", 0}, {"$aBcD", 0xABCD},
        {"", kInvalid}, {" ", kInvalid}, {"+", kInvalid}, {"-", kInvalid},
        {"$", kInvalid}, {"x", kInvalid}, {"0x", kInvalid}, {"-0x", kInvalid},
        {"6 ", kInvalid}, {"6.0", kInvalid}, {"6,0", kInvalid}, {"\t6", kInvalid},
        {"2147483648", kInvalid}, {"-2147483649", kInvalid},
        {"99999999999999999999", kInvalid}, {"$100000000", kInvalid},
        {"$G", kInvalid}, {"0b1", kInvalid}, {"+-6", kInvalid}, {"--6", kInvalid},
        {"- 6", kInvalid}, {"$-6", kInvalid}, {"00x6", kInvalid}, {"1e3", kInvalid},
        {"\uFF16", kInvalid}, {std::string("6\0", 2), kInvalid},
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE("text '" + c.text + "'");
        if (c.value) {
            EXPECT_EQ(StrToInt(c.text), *c.value);
        } else {
            EXPECT_THAT([&] { StrToInt(c.text); },
                        FailsWith<EConvertError>("'" + c.text + "' is not a valid integer value"));
        }
    }
}

}  // namespace
}  // namespace callcost
