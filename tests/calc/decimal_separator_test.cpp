// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "calc/decimal_separator.h"
#include "calc/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace callcost {
namespace {

TEST(DecimalSeparatorTest, SettingOfOneCharacterGivesIt)
{
    EXPECT_EQ(DecimalSeparatorFromSetting("."), U'.');
    EXPECT_EQ(DecimalSeparatorFromSetting(","), U',');
    EXPECT_EQ(DecimalSeparatorFromSetting("\u066B"), U'\u066B');
    EXPECT_EQ(DecimalSeparatorFromSetting("\U0001D7CE"), U'\U0001D7CE');
}

TEST(DecimalSeparatorTest, OtherSettingsFallBackToPoint)
{
    for (const char* setting : {"", ",,", "ab", "\xC3", "\x80", "\xC0\xAC", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
        SCOPED_TRACE(setting);
        EXPECT_EQ(DecimalSeparatorFromSetting(setting), U'.');
    }
}

TEST(DecimalSeparatorTest, RefusesWhatWouldChangeATextOrItsLine)
{
    for (const char32_t refused : {U'\0', U'\t', U'\n', U'\r', U'\x1B', U'\x1F', U'\x7F', U'\x80', U'\x9F', U'0',
                                   U'5', U'9', U' ', U'+', U'-', U'E', U'e', char32_t{0xD800}, char32_t{0x110000}}) {
        SCOPED_TRACE(static_cast<unsigned>(refused));
        EXPECT_FALSE(IsUsableDecimalSeparator(refused));
    }
    for (const char32_t usable : {U'.', U',', U'\'', U'/', U'_', U'x', U'\xA0', U'\u00B7', U'\u066B', U'\u2396',
                                  U'\U0001D7CE'}) {
        SCOPED_TRACE(static_cast<unsigned>(usable));
        EXPECT_TRUE(IsUsableDecimalSeparator(usable));
    }
    for (const char* setting : {"\t", "\n", "\r", "5", " ", "+", "-", "E", "e", "\x7F", "\u0085"}) {
        SCOPED_TRACE(setting);
        EXPECT_EQ(DecimalSeparatorFromSetting(setting), U'.');
    }
}

// Characters that end a line for a Unicode-aware reader, reorder it on
// screen, or join the character before them, as a setting and as a code
// point: each class at its edges and inside.
TEST(DecimalSeparatorTest, RefusesWhatWouldEndReorderOrJoinALine)
{
    const std::vector<std::pair<const char*, std::vector<char32_t>>> classes = {
        {"line and paragraph separators", {0x2028, 0x2029}},
        {"bidirectional controls", {0x061C, 0x200E, 0x200F, 0x202A, 0x202C, 0x202E, 0x2066, 0x2068, 0x2069}},
        {"zero-width and other format characters", {0x00AD, 0x200B, 0x200C, 0x200D, 0x2060, 0xFEFF, 0xE0001}},
        {"non-spacing marks", {0x0300, 0x0301, 0x036F, 0x0483, 0x20D0, 0xFE20, 0x1D167, 0xE0100, 0xE01EF}},
        {"spacing marks", {0x0903, 0x093E, 0x1D165}},
        {"enclosing marks", {0x0488, 0x20DD, 0x20E0, 0xA670}},
    };
    for (const auto& [name, characters] : classes) {
        for (const char32_t character : characters) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(static_cast<unsigned>(character)));
            EXPECT_TRUE(IsFormatOrMark(character));
            EXPECT_FALSE(IsUsableDecimalSeparator(character));
            EXPECT_EQ(DecimalSeparatorFromSetting(EncodeUtf8(character).View()), U'.');
        }
    }
    // Their neighbours show as characters of their own.
    for (const char32_t neighbour : {char32_t{0x02FF}, char32_t{0x0370}, char32_t{0x2027}, char32_t{0x202F},
                                     char32_t{0x2065}, char32_t{0xFEFE}, char32_t{0xFF0C}}) {
        SCOPED_TRACE(static_cast<unsigned>(neighbour));
        EXPECT_FALSE(IsFormatOrMark(neighbour));
    }
    for (const char32_t usable : {char32_t{0x02FF}, char32_t{0x0370}, char32_t{0x2027}, char32_t{0x202F},
                                  char32_t{0xFF0C}}) {
        EXPECT_EQ(DecimalSeparatorFromSetting(EncodeUtf8(usable).View()), usable);
    }
}

}  // namespace
}  // namespace callcost
