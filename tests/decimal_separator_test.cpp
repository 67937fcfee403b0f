// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "decimal_separator.h"
#include "error_box_text.h"

#include <gtest/gtest.h>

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

TEST(DecimalSeparatorTest, EncodesAsUtf8)
{
    EXPECT_EQ(EncodedSeparator(U',').View(), ",");
    EXPECT_EQ(EncodedSeparator(U'\u00B7').View(), "\u00B7");
    EXPECT_EQ(EncodedSeparator(U'\u066B').View(), "\u066B");
    EXPECT_EQ(EncodedSeparator(U'\U0001D7CE').View(), "\U0001D7CE");
}

TEST(ErrorBoxTextTest, AppendsAPeriodAfterCharactersAboveIt)
{
    EXPECT_EQ(ErrorBoxText("Floating point overflow"), "Floating point overflow.");
    EXPECT_EQ(ErrorBoxText("'' is not a valid integer value"), "'' is not a valid integer value.");
    EXPECT_EQ(ErrorBoxText("Done."), "Done.");
    EXPECT_EQ(ErrorBoxText("Stop!"), "Stop!");
    EXPECT_EQ(ErrorBoxText("x-"), "x-");
    EXPECT_EQ(ErrorBoxText("руб"), "руб.");
    EXPECT_EQ(ErrorBoxText(""), "");
}

}  // namespace
}  // namespace callcost
