// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "failure_text.h"

#include <gtest/gtest.h>

namespace callcost {
namespace {

TEST(FailureTextTest, AppendsAPeriodAfterCharactersAboveIt)
{
    EXPECT_EQ(FailureText("Floating point overflow"), "Floating point overflow.");
    EXPECT_EQ(FailureText("'' is not a valid integer value"), "'' is not a valid integer value.");
    EXPECT_EQ(FailureText("Done."), "Done.");
    EXPECT_EQ(FailureText("Stop!"), "Stop!");
    EXPECT_EQ(FailureText("x-"), "x-");
    EXPECT_EQ(FailureText("руб"), "руб.");
    EXPECT_EQ(FailureText(""), "");
}

}  // namespace
}  // namespace callcost
