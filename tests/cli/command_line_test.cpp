// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "cli/command_line.h"

#include "cli/options.h"

#include <gtest/gtest.h>

namespace callcost {
namespace {

using Mode = CommandLine::Mode;

CommandLine Parsed(const std::vector<std::string>& arguments)
{
    auto parsed = ParseCommandLine(arguments);
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        ADD_FAILURE() << ::testing::PrintToString(arguments) << ": " << error->message;
        return {};
    }
    return std::get<CommandLine>(parsed);
}

std::string Refusal(const std::vector<std::string>& arguments)
{
    auto parsed = ParseCommandLine(arguments);
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        return error->message;
    }
    ADD_FAILURE() << ::testing::PrintToString(arguments) << " accepted";
    return {};
}

TEST(CommandLineTest, ReadsTheModes)
{
    const CommandLine single = Parsed({"10", "6"});
    EXPECT_EQ(single.mode, Mode::kSingle);
    EXPECT_EQ(single.duration, "10");
    EXPECT_EQ(single.day, "6");
    EXPECT_FALSE(single.separator);

    const CommandLine batch = Parsed({"--batch", "--separator", ","});
    EXPECT_EQ(batch.mode, Mode::kBatch);
    EXPECT_EQ(batch.separator, U',');
    EXPECT_TRUE(batch.files.empty());

    EXPECT_EQ(Parsed({"--separator=\u066B", "--batch"}).separator, U'\u066B');
    EXPECT_EQ(Parsed({"--help"}).mode, Mode::kHelp);
    EXPECT_EQ(Parsed({"10", "--version"}).mode, Mode::kVersion);
}

bool RefusedAsUnknown(const std::vector<std::string>& arguments, const std::string& option)
{
    auto parsed = ParseCommandLine(arguments);
    const auto* error = std::get_if<UsageError>(&parsed);
    return error != nullptr && error->message == "unknown option '" + option + "'";
}

// The parser reads its options from the table that --help lists: each
// one is known, with a value after "=" only where it takes one.
TEST(CommandLineTest, ReadsEveryOptionOfTheTable)
{
    for (const OptionEntry& entry : kOptions) {
        const std::string name(entry.name);
        std::vector<std::string> arguments{"--batch", name};
        if (entry.value == OptionValue::kRequired) {
            arguments.push_back(",");
        }
        EXPECT_FALSE(RefusedAsUnknown(arguments, name)) << name;
        EXPECT_EQ(RefusedAsUnknown({"--batch", name + "=1"}, name + "=1"), entry.value == OptionValue::kNone) << name;
    }
}

TEST(CommandLineTest, BatchTakesFilesInOrder)
{
    const CommandLine batch = Parsed({"a.tsv", "--batch", "-", "--", "--b.tsv"});
    EXPECT_EQ(batch.mode, Mode::kBatch);
    EXPECT_EQ(batch.files, (std::vector<std::string>{"a.tsv", "-", "--b.tsv"}));
}

TEST(CommandLineTest, BatchTakesTheNumberOfJobs)
{
    EXPECT_FALSE(Parsed({"--batch"}).jobs);
    EXPECT_EQ(Parsed({"--batch", "--jobs"}).jobs, CommandLine::kEveryCore);
    EXPECT_EQ(Parsed({"--jobs=8", "--batch", "4"}).jobs, 8u);
    EXPECT_EQ(Parsed({"--jobs=8", "--batch", "4"}).files, std::vector<std::string>{"4"});
    EXPECT_EQ(Parsed({"--batch", "--jobs=1024"}).jobs, 1024u);
    for (const std::string value : {"", "0", "1025", "99999999999", "-1", "4x", " 4"}) {
        EXPECT_EQ(Refusal({"--batch", "--jobs=" + value}),
                  "--jobs takes a number of threads from 1 to 1024, not '" + value + "'");
    }
    EXPECT_EQ(Refusal({"--jobs", "10", "6"}), "option '--jobs' is for --batch");
}

TEST(CommandLineTest, BatchKeepsTheByteOrderMarkOnlyWhenAsked)
{
    EXPECT_FALSE(Parsed({"--batch"}).keepByteOrderMark);
    EXPECT_TRUE(Parsed({"--keep-bom", "--batch", "a.tsv"}).keepByteOrderMark);
    EXPECT_EQ(Parsed({"--batch", "--", "--keep-bom"}).files, std::vector<std::string>{"--keep-bom"});
    EXPECT_EQ(Refusal({"--keep-bom", "10", "6"}), "option '--keep-bom' is for --batch");
}

TEST(CommandLineTest, TextsBeginningWithADashAreArguments)
{
    const CommandLine negative = Parsed({"-10", "-6"});
    EXPECT_EQ(negative.duration, "-10");
    EXPECT_EQ(negative.day, "-6");

    const CommandLine ended = Parsed({"--", "--batch", ""});
    EXPECT_EQ(ended.mode, Mode::kSingle);
    EXPECT_EQ(ended.duration, "--batch");
    EXPECT_EQ(ended.day, "");
}

TEST(CommandLineTest, SaysWhatIsWrong)
{
    EXPECT_EQ(Refusal({}), "missing DURATION");
    EXPECT_EQ(Refusal({"10"}), "missing DAY");
    EXPECT_EQ(Refusal({"10", "6", "7"}), "too many arguments");
    EXPECT_EQ(Refusal({"--bogus", "10", "6"}), "unknown option '--bogus'");
    EXPECT_EQ(Refusal({"--batch", "--verbose"}), "unknown option '--verbose'");
    EXPECT_EQ(Refusal({"10", "6", "--separator"}), "option '--separator' needs a character");
    EXPECT_EQ(Refusal({"--separator", "ab", "10", "6"}), "--separator takes one character, not 'ab'");
    EXPECT_EQ(Refusal({"--separator=", "10", "6"}), "--separator takes one character, not ''");
    EXPECT_EQ(Refusal({"--separator=\xC3", "10", "6"}), "--separator takes one character, not '\xC3'");
}

TEST(CommandLineTest, RefusesSeparatorsThatChangeATextOrBreakALine)
{
    for (const char* refused : {"\t", "\n", "\r", "\x1b", "\x7f", "\u0085", "0", "7", " ", "+", "-", "E", "e"}) {
        SCOPED_TRACE(refused);
        const std::string message = Refusal({"--batch", "--separator", refused});
        EXPECT_TRUE(message.starts_with("cannot use '" + std::string(refused) + "' (U+")) << message;
        EXPECT_NE(message.find("as the decimal separator"), std::string::npos);
    }
    EXPECT_EQ(Refusal({"--separator=\n", "--batch"}).substr(0, 23), "cannot use '\n' (U+000A)");
}

}  // namespace
}  // namespace callcost
