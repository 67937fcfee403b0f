// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "command_line.h"

#include <gtest/gtest.h>

namespace callcost {
namespace {

using Mode = CommandLine::Mode;

TEST(CommandLineTest, ReadsTheModes)
{
    const auto single = ParseCommandLine({"10", "6"});
    ASSERT_TRUE(single);
    EXPECT_EQ(single->mode, Mode::kSingle);
    EXPECT_EQ(single->duration, "10");
    EXPECT_EQ(single->day, "6");
    EXPECT_FALSE(single->separator);

    const auto batch = ParseCommandLine({"--batch", "--separator", ","});
    ASSERT_TRUE(batch);
    EXPECT_EQ(batch->mode, Mode::kBatch);
    EXPECT_EQ(batch->separator, ",");

    EXPECT_EQ(ParseCommandLine({"--separator=,", "--batch"})->separator, ",");
    EXPECT_EQ(ParseCommandLine({"--help"})->mode, Mode::kHelp);
    EXPECT_EQ(ParseCommandLine({"10", "--version"})->mode, Mode::kVersion);
}

TEST(CommandLineTest, TextsBeginningWithADashAreArguments)
{
    const auto negative = ParseCommandLine({"-10", "-6"});
    ASSERT_TRUE(negative);
    EXPECT_EQ(negative->duration, "-10");
    EXPECT_EQ(negative->day, "-6");

    const auto ended = ParseCommandLine({"--", "--batch", ""});
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->mode, Mode::kSingle);
    EXPECT_EQ(ended->duration, "--batch");
    EXPECT_EQ(ended->day, "");
}

TEST(CommandLineTest, RejectsWhatItCannotRead)
{
    const std::vector<std::vector<std::string>> bad = {
        {}, {"10"}, {"10", "6", "7"}, {"--batch", "10"}, {"--separator"},
        {"10", "6", "--separator"}, {"--bogus", "10", "6"}, {"--batch", "--verbose"},
    };
    for (const auto& arguments : bad) {
        EXPECT_FALSE(ParseCommandLine(arguments)) << ::testing::PrintToString(arguments);
    }
}

}  // namespace
}  // namespace callcost
