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
