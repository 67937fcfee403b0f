// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "ui/core/show_call_cost.h"

#include "calc/exceptions.h"

#include "tests/support/printable.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace callcost {
namespace {

// A field that notes when it is read, in one log shared with the others.
class FakeField : public TextSource {
public:
    FakeField(std::string name, std::string text, std::vector<std::string>& log)
        : name_(std::move(name)), text_(std::move(text)), log_(log)
    {
    }

    std::string Utf8Text() const override
    {
        log_.push_back("read " + name_);
        return text_;
    }

private:
    std::string name_;
    std::string text_;
    std::vector<std::string>& log_;
};

class FakeCaption : public CaptionTarget {
public:
    explicit FakeCaption(std::vector<std::string>& log) : log_(log) {}

    void SetUtf8Caption(std::string_view caption) override { log_.push_back("set " + std::string(caption)); }

private:
    std::vector<std::string>& log_;
};

struct ClickCase {
    const char* duration;
    const char* day;
    DecimalSeparator separator;
    const char* caption;
};

void PrintTo(const ClickCase& click, std::ostream* out)
{
    *out << test::Printable(click.duration, 40) << " and " << test::Printable(click.day, 40);
}

class ShowCallCostTest : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ShowCallCostTest, ReadsTheDurationThenTheDayAndSetsTheResultLineOnceAtTheEnd)
{
    const ClickCase& click = GetParam();
    std::vector<std::string> log;
    const FakeField duration("duration", click.duration, log);
    const FakeField day("day", click.day, log);
    FakeCaption result(log);

    ShowCallCost(duration, day, result, click.separator);

    EXPECT_EQ(log, (std::vector<std::string>{"read duration", "read day", std::string("set ") + click.caption}));
}

INSTANTIATE_TEST_SUITE_P(Clicks, ShowCallCostTest,
                         ::testing::Values(ClickCase{"10", "6", U'.', "К оплате 1.2руб."},
                                           ClickCase{"12,5", "6", U',', "К оплате 1,5руб."},
                                           ClickCase{"7", "1", U'.', "К оплате 1.05руб."},
                                           ClickCase{" 10 ", " 6", U'.', "К оплате 1.2руб."}));

struct FailedClickCase {
    const char* duration;
    const char* day;
    const char* message;
};

void PrintTo(const FailedClickCase& click, std::ostream* out)
{
    *out << test::Printable(click.duration, 40) << " and " << test::Printable(click.day, 40);
}

class ShowCallCostFailureTest : public ::testing::TestWithParam<FailedClickCase> {};

TEST_P(ShowCallCostFailureTest, LeavesTheResultLineUntouchedAndPassesTheCalculationsExceptionOn)
{
    const FailedClickCase& click = GetParam();
    std::vector<std::string> log;
    const FakeField duration("duration", click.duration, log);
    const FakeField day("day", click.day, log);
    FakeCaption result(log);

    try {
        ShowCallCost(duration, day, result, U'.');
        FAIL() << "no exception for " << click.duration << " and " << click.day;
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), click.message);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"read duration", "read day"}));
}

INSTANTIATE_TEST_SUITE_P(Failures, ShowCallCostFailureTest,
                         ::testing::Values(FailedClickCase{"", "", "'' is not a valid floating point value"},
                                           FailedClickCase{"abc", "x", "'abc' is not a valid floating point value"},
                                           FailedClickCase{"10", "6 ", "'6 ' is not a valid integer value"},
                                           FailedClickCase{"1E400", "abc", "Floating point overflow"},
                                           FailedClickCase{"12,5", "6", "'12,5' is not a valid floating point value"}));

}  // namespace
}  // namespace callcost
