// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// What the batch reads from text typed at a Windows console.

#include "cli/console_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace callcost {
namespace {

struct Typed {
    std::vector<std::u16string> pieces;
    std::string bytes;
    bool ended;
};

TEST(ConsoleInputTest, GivesTheTypedCharactersInUtf8UntilALineBeginsWithCtrlZ)
{
    const std::vector<Typed> cases = {
        {{u"12,5\t6\r\n"}, "12,5\t6\r\n", false},
        {{u"12\u066B5\t6\r\n", u"\u0436\t7\r\n"}, "12\u066B5\t6\r\n\u0436\t7\r\n", false},
        {{u"\U0001F4DE\r\n"}, "\U0001F4DE\r\n", false},
        {{u"a", {0xD83D}, {0xDCDE, u'\r', u'\n'}}, "a\U0001F4DE\r\n", false},
        {{{u'a', 0xDC00, u'b', 0xD800, u'c'}}, "a\uFFFDb\uFFFDc", false},
        {{{0xD800}, u"\x1a\r\n"}, "\uFFFD\x1a\r\n", false},
        {{u"10\t6\r\n", u"\x1a\r\n", u"10\t7\r\n"}, "10\t6\r\n", true},
        {{u"10\t6\r\n\x1a\r\n10\t7\r\n"}, "10\t6\r\n", true},
        {{u"\x1a" u"10\t6\r\n"}, "", true},
        {{u"1\x1a\t6\r\n"}, "1\x1a\t6\r\n", false},
        {{u"10\t6", u"\x1a\r\n"}, "10\t6\x1a\r\n", false},
    };
    for (const Typed& typed : cases) {
        ConsoleInput input;
        std::string bytes;
        for (const std::u16string& piece : typed.pieces) {
            bytes += input.Take(piece);
        }
        EXPECT_EQ(bytes, typed.bytes) << ::testing::PrintToString(typed.pieces);
        EXPECT_EQ(input.Ended(), typed.ended) << ::testing::PrintToString(typed.pieces);
    }
}

}  // namespace
}  // namespace callcost
