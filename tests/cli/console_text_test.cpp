// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// What a Windows console is given for the bytes the program writes.

#include "cli/console_text.h"
#include "cli/terminal_safe_text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace callcost {
namespace {

TEST(ConsoleTextTest, GivesEachCharacterAsUtf16)
{
    const std::vector<std::pair<std::string, std::u16string>> cases = {
        {"", u""},
        {"К оплате 1,2руб.\n", u"К оплате 1,2руб.\n"},
        {"12\u066B5\t6", u"12\u066B5\t6"},
        {"\xf0\x9f\x93\x9e", {0xD83D, 0xDCDE}},
        {"\xf4\x8f\xbf\xbf", {0xDBFF, 0xDFFF}},
        {"\xef\xbf\xbf\xc2\x80", {0xFFFF, 0x80}},
        // Controls are written as they come: making echoed text safe is
        // the writer's part, as at a terminal.
        {"\x1b[0m\r\n", u"\x1b[0m\r\n"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(ConsoleText(bytes), text) << ::testing::PrintToString(bytes);
    }
}

TEST(ConsoleTextTest, ShowsBytesThatAreNotUtf8AsATerminalDoes)
{
    const std::vector<std::pair<std::string, std::u16string>> cases = {
        {"a\xff" "b", u"a\\xffb"},
        {"\xd0", u"\\xd0"},
        {"\xe2\x82" "1", u"\\xe2\\x821"},
        {"\xed\xa0\x80", u"\\xed\\xa0\\x80"},
        {"\xc0\xaf", u"\\xc0\\xaf"},
        {"\xf4\x90\x80\x80", u"\\xf4\\x90\\x80\\x80"},
        {"\x80\xd0\x96", u"\\x80\u0416"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(ConsoleText(bytes), text) << ::testing::PrintToString(bytes);
        EXPECT_EQ(ConsoleText(bytes), ConsoleText(TerminalSafe(bytes))) << ::testing::PrintToString(bytes);
    }
}

}  // namespace
}  // namespace callcost
