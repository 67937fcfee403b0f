// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "batch.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace callcost {
namespace {

TEST(BatchLineTest, SplitsAtTheFirstTabAndDropsOneCarriageReturn)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"10\t6", "К оплате 1.2руб."},
        {"10\t6\r", "К оплате 1.2руб."},
        {"10\t6\r\r", "'6\r' is not a valid integer value."},
        {"10\t6\t7", "'6\t7' is not a valid integer value."},
        {"10", "'' is not a valid integer value."},
        {"10\t", "'' is not a valid integer value."},
        {"", "'' is not a valid floating point value."},
        {"\t6", "'' is not a valid floating point value."},
        {"1E400\tabc", "Floating point overflow."},
        {" 12.5\t 3", "К оплате 1.875руб."},
    };
    for (const auto& [line, output] : cases) {
        std::string written = "before:";
        AppendBatchLineOutput(written, line, U'.');
        EXPECT_EQ(written, "before:" + output);
    }
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::string RunOn(const std::string& input, DecimalSeparator separator)
{
    File in(std::tmpfile());
    File out(std::tmpfile());
    std::fwrite(input.data(), 1, input.size(), in.get());
    std::rewind(in.get());
    EXPECT_TRUE(RunBatch(in.get(), out.get(), separator));
    std::string output(static_cast<std::size_t>(std::ftell(out.get())), '\0');
    std::rewind(out.get());
    EXPECT_EQ(std::fread(output.data(), 1, output.size(), out.get()), output.size());
    return output;
}

TEST(BatchRunTest, WritesOneLineForEveryInputLine)
{
    EXPECT_EQ(RunOn("", U'.'), "");
    EXPECT_EQ(RunOn("10\t1\n", U'.'), "К оплате 1.5руб.\n");
    EXPECT_EQ(RunOn("10\t1", U'.'), "К оплате 1.5руб.\n");
    EXPECT_EQ(RunOn("\n\n", U'.'),
              "'' is not a valid floating point value.\n'' is not a valid floating point value.\n");
    EXPECT_EQ(RunOn("12,5\t3\r\n1.5\t1\r\n", U','),
              "К оплате 1,875руб.\n'1.5' is not a valid floating point value.\n");
}

TEST(BatchRunTest, LinesLongerThanAReadChunkStayWhole)
{
    const std::string longDuration = std::string(200000, ' ') + "10";
    const std::string badDay = std::string(150000, '7');
    const std::string output = RunOn(longDuration + "\t6\n" + "10\t" + badDay + "\n3\t7", U'.');
    EXPECT_EQ(output, "К оплате 1.2руб.\n'" + badDay + "' is not a valid integer value.\nК оплате 0.36руб.\n");
}

TEST(BatchRunTest, ManyLinesCrossingChunkBoundaries)
{
    std::string input;
    std::string expected;
    for (int i = 0; i < 30000; ++i) {
        input += (i % 3 == 0 ? "10\t7\n" : i % 3 == 1 ? "x\t1\r\n" : "3\t7\n");
        expected += (i % 3 == 0   ? "К оплате 1.2руб.\n"
                     : i % 3 == 1 ? "'x' is not a valid floating point value.\n"
                                  : "К оплате 0.36руб.\n");
    }
    EXPECT_EQ(RunOn(input, U'.'), expected);
}

}  // namespace
}  // namespace callcost
