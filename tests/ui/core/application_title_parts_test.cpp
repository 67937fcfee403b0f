// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "ui/core/application_title_parts.h"

#include "tests/support/printable.h"

#include <gtest/gtest.h>

#include <ostream>

namespace callcost {
namespace {

struct TitleCase {
    const char* path;
    const char* separators;
    const char* first;
    const char* rest;
};

void PrintTo(const TitleCase& title, std::ostream* out)
{
    *out << test::Printable(title.path, 40);
}

class ApplicationTitlePartsTest : public ::testing::TestWithParam<TitleCase> {};

TEST_P(ApplicationTitlePartsTest, AreTheFirstCharacterAndTheRestOfTheNameBeforeItsFirstPeriod)
{
    const TitleCase& title = GetParam();
    const ApplicationTitleParts parts = SplitApplicationTitle(title.path, title.separators);
    EXPECT_EQ(parts.first, title.first);
    EXPECT_EQ(parts.rest, title.rest);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ApplicationTitlePartsTest,
    ::testing::Values(TitleCase{"/opt/CallCost.Bin", "/", "C", "allCost"},
                      TitleCase{"/usr/bin/callcost", "/", "c", "allcost"}, TitleCase{"callcost", "/", "c", "allcost"},
                      TitleCase{"C:\\Program Files\\callcost\\CALLCOST.EXE", "\\/", "C", "ALLCOST"},
                      TitleCase{"C:/tools/callcost.exe", "\\/", "c", "allcost"},
                      TitleCase{"/home/a\\b/x\\Name.exe", "/", "x", "\\Name"},
                      TitleCase{"/opt/dir.d/tool.tar.gz", "/", "t", "ool"}, TitleCase{"/opt/.hidden", "/", "", ""},
                      TitleCase{"/opt/", "/", "", ""}, TitleCase{"/opt/Ёлка.exe", "/", "Ё", "лка"},
                      TitleCase{"/opt/\xf0\x9f\x93\x9e"
                                "Call",
                                "/", "\xf0\x9f\x93\x9e", "Call"},
                      TitleCase{"/opt/\xff"
                                "ab",
                                "/", "\xff", "ab"}));

}  // namespace
}  // namespace callcost
