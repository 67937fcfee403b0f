// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "calc/failure_text.h"

#include "calc/exceptions.h"

#include <gtest/gtest.h>

#include <exception>
#include <new>
#include <stdexcept>
#include <string>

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

// What the window's box and the page show for whatever ended a click.
TEST(FailureTextTest, NamesAFailureByTheCalculationsMessageOrTheExceptionsOwn)
{
    using namespace std::string_literals;
    EXPECT_EQ(FailureText(std::make_exception_ptr(EConvertError("'a\0b' is not a valid integer value"s))),
              "'a\0b' is not a valid integer value."s);
    EXPECT_EQ(FailureText(std::make_exception_ptr(EOverflow("Floating point overflow"))), "Floating point overflow.");
    EXPECT_EQ(FailureText(std::make_exception_ptr(std::bad_alloc())), FailureText(std::bad_alloc().what()));
    EXPECT_EQ(FailureText(std::make_exception_ptr(std::length_error("too long!"))), "too long!");
    EXPECT_EQ(FailureText(std::make_exception_ptr(42)), "Unknown exception.");
}

}  // namespace
}  // namespace callcost
