// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "ui/core/error_box_text.h"

#include "calc/exceptions.h"
#include "calc/failure_text.h"

#include "tests/support/printable.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

namespace callcost {
namespace {

template <typename Error>
std::exception_ptr Thrown(Error error)
{
    return std::make_exception_ptr(std::move(error));
}

TEST(ErrorBoxTextTest, IsTheMessageWithTheFinalPeriodRule)
{
    EXPECT_EQ(FailureText(Thrown(EConvertError("'abc' is not a valid floating point value"))),
              "'abc' is not a valid floating point value.");
    EXPECT_EQ(FailureText(Thrown(EOverflow("Floating point overflow"))), "Floating point overflow.");
    EXPECT_EQ(FailureText(Thrown(EConvertError("'x-' is not a valid integer value"))),
              "'x-' is not a valid integer value.");
    EXPECT_EQ(FailureText(Thrown(std::runtime_error("Done."))), "Done.");
    EXPECT_EQ(FailureText(Thrown(42)), "Unknown exception.");
}

TEST(ErrorBoxTextTest, KeepsAMessageWithANulWhole)
{
    constexpr char kTyped[] = "'a\0b' is not a valid floating point value";
    const std::string message(kTyped, sizeof kTyped - 1);
    EXPECT_EQ(FailureText(Thrown(EConvertError(message))), message + ".");
}

struct IsolationCase {
    const char* text;
    const char* isolated;
};

void PrintTo(const IsolationCase& isolation, std::ostream* out)
{
    *out << test::Printable(isolation.text, 40);
}

class QuotationIsolationTest : public ::testing::TestWithParam<IsolationCase> {};

TEST_P(QuotationIsolationTest, IsolatesWhatStandsBetweenTheFirstAndTheLastApostrophe)
{
    EXPECT_EQ(WithQuotationIsolated(GetParam().text), GetParam().isolated);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, QuotationIsolationTest,
    ::testing::Values(IsolationCase{"'abc' is not a valid floating point value.",
                                    "'\u2068abc\u2069' is not a valid floating point value."},
                      IsolationCase{"'' is not a valid integer value.", "'\u2068\u2069' is not a valid integer value."},
                      IsolationCase{"'it's' is not a valid integer value.",
                                    "'\u2068it's\u2069' is not a valid integer value."},
                      IsolationCase{"'\u05e9\u05dc\u05d5\u05dd' is not a valid integer value.",
                                    "'\u2068\u05e9\u05dc\u05d5\u05dd\u2069' is not a valid integer value."},
                      IsolationCase{"Floating point overflow.", "Floating point overflow."}, IsolationCase{"'", "'"},
                      IsolationCase{"", ""}, IsolationCase{"x 'abc' y", "x 'abc' y"}));

}  // namespace
}  // namespace callcost
