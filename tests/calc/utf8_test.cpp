// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "calc/utf8.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace callcost {
namespace {

TEST(Utf8Test, EncodesOneToFourBytes)
{
    EXPECT_EQ(EncodeUtf8(U',').View(), ",");
    EXPECT_EQ(EncodeUtf8(U'\u00B7').View(), "\u00B7");
    EXPECT_EQ(EncodeUtf8(U'\u066B').View(), "\u066B");
    EXPECT_EQ(EncodeUtf8(U'\U0001D7CE').View(), "\U0001D7CE");
}

TEST(Utf8Test, DecodesTheCharacterATextBeginsWith)
{
    const std::vector<std::pair<std::string, std::optional<std::pair<char32_t, std::size_t>>>> cases = {
        {"a\xff", {{U'a', 1}}},
        {"\u066B5", {{U'\u066B', 2}}},
        {"\u2028\n", {{U'\u2028', 3}}},
        {"\U000E0001x", {{U'\U000E0001', 4}}},
        {"", std::nullopt},
        {"\x80" "a", std::nullopt},             // a continuation byte first
        {"\xe2\x80", std::nullopt},             // cut short
        {"\xe2\x28\xa1", std::nullopt},         // a lead byte without its continuation
        {"\xc0\xaf", std::nullopt},             // overlong
        {"\xed\xa0\x80", std::nullopt},         // a surrogate
        {"\xf4\x90\x80\x80", std::nullopt},     // beyond U+10FFFF
    };
    for (const auto& [text, expected] : cases) {
        const std::optional<Utf8Character> first = DecodeFirstUtf8Character(text);
        ASSERT_EQ(first.has_value(), expected.has_value()) << text;
        if (first) {
            EXPECT_EQ(first->value, expected->first) << text;
            EXPECT_EQ(first->length, expected->second) << text;
            EXPECT_EQ(DecodeUtf8Character(text.substr(0, first->length)), first->value) << text;
        }
    }
}

}  // namespace
}  // namespace callcost
