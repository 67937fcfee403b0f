// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "utf8.h"

#include <gtest/gtest.h>

namespace callcost {
namespace {

TEST(Utf8Test, EncodesOneToFourBytes)
{
    EXPECT_EQ(EncodeUtf8(U',').View(), ",");
    EXPECT_EQ(EncodeUtf8(U'\u00B7').View(), "\u00B7");
    EXPECT_EQ(EncodeUtf8(U'\u066B').View(), "\u066B");
    EXPECT_EQ(EncodeUtf8(U'\U0001D7CE').View(), "\U0001D7CE");
}

}  // namespace
}  // namespace callcost
