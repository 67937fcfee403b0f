// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// The characters that the separator rule and the terminal-safe echo treat
// as ending, reordering or joining a line, against the Unicode Character
// Database of the system: every code point, by its general category.

#include "calc/decimal_separator.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace callcost {
namespace {

// The code points of UnicodeData.txt whose general category is one of
// `categories`; a range given by its First and Last lines counts whole.
std::vector<bool> CodePointsIn(const std::set<std::string>& categories)
{
    std::vector<bool> in(0x110000, false);
    std::ifstream data(CALLCOST_UNICODE_DATA);
    EXPECT_TRUE(data) << "cannot read " CALLCOST_UNICODE_DATA;
    char32_t rangeStart = 0;
    for (std::string line; std::getline(data, line);) {
        std::vector<std::string> fields;
        std::istringstream split(line);
        for (std::string field; std::getline(split, field, ';');) {
            fields.push_back(field);
        }
        if (fields.size() < 3) {
            continue;
        }
        const auto code = static_cast<char32_t>(std::stoul(fields[0], nullptr, 16));
        if (fields[1].ends_with(", First>")) {
            rangeStart = code;
            continue;
        }
        const char32_t first = fields[1].ends_with(", Last>") ? rangeStart : code;
        if (categories.contains(fields[2])) {
            for (char32_t c = first; c <= code; ++c) {
                in[c] = true;
            }
        }
    }
    return in;
}

TEST(FormatAndMarkTest, AreTheSeparatorsFormatCharactersAndMarksOfTheDatabase)
{
    const std::vector<bool> expected = CodePointsIn({"Zl", "Zp", "Cf", "Mn", "Mc", "Me"});
    std::size_t count = 0;
    for (char32_t c = 0; c < 0x110000; ++c) {
        ASSERT_EQ(IsFormatOrMark(c), expected[c]) << "U+" << std::hex << static_cast<unsigned>(c);
        count += expected[c] ? 1u : 0u;
    }
    EXPECT_GT(count, 2000u);  // the database was read
}

}  // namespace
}  // namespace callcost
