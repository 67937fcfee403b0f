// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// The batch's guarantees, one suite run over the batch on one thread and
// on several, and the answer to one line.

#include "cli/answer_writer.h"
#include "tests/cli/batch_runs.h"
#include "cli/kept_byte_order_mark.h"
#include "tests/cli/memory_streams.h"
#include "tests/support/random.h"
#include "cli/terminal_safe_text.h"
#include "cli/transfer_sizes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

namespace callcost {
namespace {

using test::BatchRun;
using test::MemorySink;
using test::MemorySource;

std::string AnswerOf(std::string_view line, bool terminalSafe = false)
{
    MemorySink sink;
    AnswerWriter writer(sink, U'.', terminalSafe);
    writer.Answer(line);
    EXPECT_TRUE(writer.Flush());
    return sink.Written();
}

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
        {std::string("1\0002\t1", 5), "'1" + std::string(1, '\0') + "2' is not a valid floating point value."},
    };
    for (const auto& [line, output] : cases) {
        EXPECT_EQ(AnswerOf(line), output + "\n");
    }
}

TEST(BatchLineTest, EchoOnATerminalShowsControlBytesVisibly)
{
    const std::vector<std::pair<std::string, std::string>> durations = {
        {"\x1b]0;owned\x07", "\\x1b]0;owned\\x07"},
        {"\x1b[2J", "\\x1b[2J"},
        {"\xc2\x9b" "31m", "\\xc2\\x9b" "31m"},
        {"\x7f\x01\r", "\\x7f\\x01\\x0d"},
        {"\xff\xc3", "\\xff\\xc3"},
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"\xc3\xa9\xe2\x82\xac\xf0\x9f\x93\x9e", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x93\x9e"},
        {"1\u20282\u2029", "1\\u{2028}2\\u{2029}"},
        {"\u202Eevil\u202C\u200E\u2066", "\\u{202e}evil\\u{202c}\\u{200e}\\u{2066}"},
        {"\u200B\uFEFF\u00AD\U000E0001", "\\u{200b}\\u{feff}\\u{ad}\\u{e0001}"},
        {"\u0301e\u0301\u0903\u20DD", "\\u{301}e\\u{301}\\u{903}\\u{20dd}"},
    };
    constexpr std::string_view kMessage = "' is not a valid floating point value.\n";
    for (const auto& [duration, echoed] : durations) {
        const std::string line = duration + "\t1";
        EXPECT_EQ(AnswerOf(line + "\r"), "'" + duration + std::string(kMessage)) << "exact bytes off a terminal";
        EXPECT_EQ(AnswerOf(line, true), "'" + echoed + std::string(kMessage));
    }
    EXPECT_EQ(AnswerOf("10\t\x1b[0m\t7", true), "'\\x1b[0m\t7' is not a valid integer value.\n");
    EXPECT_EQ(TerminalSafe(std::string(100000, '\x1b')).size(), 400000u);
}

// Which batch a case runs on: jobs 0 is the batch on one thread.
struct BatchKind {
    const char* name;
    unsigned jobs;
};

// The kind by its name in test names and messages, not as bytes.
void PrintTo(const BatchKind& kind, std::ostream* out) { *out << kind.name; }

class BatchTest : public ::testing::TestWithParam<BatchKind> {
protected:
    static unsigned Jobs() { return GetParam().jobs; }

    static BatchRun RunOn(const std::string& input, test::PieceSizes pieces = {},
                          std::size_t failAt = std::string::npos, std::size_t room = std::string::npos,
                          DecimalSeparator separator = U'.')
    {
        return test::RunBatch(Jobs(), input, std::move(pieces), failAt, room, separator);
    }
};

INSTANTIATE_TEST_SUITE_P(Batches, BatchTest,
                         ::testing::Values(BatchKind{"OneThread", 0}, BatchKind{"ParallelBatch", 4}),
                         [](const ::testing::TestParamInfo<BatchKind>& kind) { return std::string(kind.param.name); });

TEST_P(BatchTest, WritesOneLineForEveryInputLine)
{
    EXPECT_EQ(RunOn("").output, "");
    EXPECT_EQ(RunOn("10\t1\n").output, "К оплате 1.5руб.\n");
    EXPECT_EQ(RunOn("10\t1").output, "К оплате 1.5руб.\n");
    EXPECT_EQ(RunOn("\n\n").output,
              "'' is not a valid floating point value.\n'' is not a valid floating point value.\n");
    EXPECT_EQ(RunOn("12,5\t3\r\n1.5\t1\r\n", {}, std::string::npos, std::string::npos, U',').output,
              "К оплате 1,875руб.\n'1.5' is not a valid floating point value.\n");
    EXPECT_EQ(RunOn("2\u066B5\t1\n", {}, std::string::npos, std::string::npos, U'\u066B').output,
              "К оплате 0\u066B375руб.\n");
    EXPECT_EQ(RunOn("10\t1").end.kind, InputEnd::Kind::kEnd);
}

TEST_P(BatchTest, DropsOneByteOrderMarkAtTheStartOnly)
{
    const std::string bom = "\xEF\xBB\xBF";
    for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{4096}}) {
        const auto pieces = [piece](std::size_t) { return piece; };
        EXPECT_EQ(RunOn(bom + "10\t6\n" + bom + "10\t6\n", pieces).output,
                  "К оплате 1.2руб.\n'" + bom + "10' is not a valid floating point value.\n");
        EXPECT_EQ(RunOn(bom + bom + "10\t6", pieces).output, "'" + bom + "10' is not a valid floating point value.\n");
        EXPECT_EQ(RunOn(bom, pieces).output, "'' is not a valid floating point value.\n");
    }
}

TEST_P(BatchTest, DropsOneByteOrderMarkAtTheStartOfEachInput)
{
    const std::string bom = "\xEF\xBB\xBF";
    MemorySink sink;
    const auto batch = test::MakeBatch(Jobs(), sink);
    for (int input = 0; input < 2; ++input) {
        MemorySource source(bom + "10\t6\n");
        EXPECT_EQ(batch->AnswerAll(source).kind, InputEnd::Kind::kEnd);
    }
    EXPECT_EQ(sink.Written(), "К оплате 1.2руб.\nК оплате 1.2руб.\n");
}

// A piece of a file keeps its byte-order mark, as the whole file does, in
// reads of any size: one byte, a few, and reads that fill the batch's
// buffer, after which the mark put before them no longer fits.
TEST_P(BatchTest, APieceOfAFileKeepsItsByteOrderMark)
{
    const std::string bom = "\xEF\xBB\xBF";
    const std::string longDay = std::string(200000, '7');
    const std::string lines = bom + "10\t6\n10\t" + longDay + "\n" + bom + "3\t7";
    const std::string expected = "'" + bom + "10' is not a valid floating point value.\n'" + longDay +
                                 "' is not a valid integer value.\n'" + bom + "3' is not a valid floating point value.\n";
    for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{1} << 20}) {
        SCOPED_TRACE(piece);
        MemorySink sink;
        const auto batch = test::MakeBatch(Jobs(), sink);
        const auto source = KeepingByteOrderMark(
            std::make_unique<MemorySource>(lines, [piece](std::size_t) { return piece; }));
        EXPECT_EQ(batch->AnswerAll(*source).kind, InputEnd::Kind::kEnd);
        EXPECT_TRUE(sink.Written() == expected) << sink.Written().size();
    }
    MemorySink sink;
    const auto batch = test::MakeBatch(Jobs(), sink);
    const auto empty = KeepingByteOrderMark(std::make_unique<MemorySource>(""));
    EXPECT_EQ(batch->AnswerAll(*empty).kind, InputEnd::Kind::kEnd);
    const auto failing = KeepingByteOrderMark(std::make_unique<MemorySource>("10\t6\n", nullptr, 0));
    EXPECT_EQ(batch->AnswerAll(*failing).kind, InputEnd::Kind::kReadFailed);
    EXPECT_EQ(sink.Written(), "");
}

// Lines of every kind, crossing reads of every size: the same answers.
TEST_P(BatchTest, AnswersDoNotDependOnHowTheInputArrives)
{
    std::string input;
    std::string expected;
    const std::string longDuration = std::string(200000, ' ') + "10";
    const std::string badDay = std::string(150000, '7');
    for (int i = 0; i < 3000; ++i) {
        switch (i % 5) {
        case 0: input += "10\t7\n"; expected += "К оплате 1.2руб.\n"; break;
        case 1: input += "x\t1\r\n"; expected += "'x' is not a valid floating point value.\n"; break;
        case 2: input += "3\t7\r\n"; expected += "К оплате 0.36руб.\n"; break;
        case 3: input += "\r\n"; expected += "'' is not a valid floating point value.\n"; break;
        default:
            if (i % 1000 == 4) {
                input += longDuration + "\t6\n10\t" + badDay + "\n";
                expected += "К оплате 1.2руб.\n'" + badDay + "' is not a valid integer value.\n";
            }
        }
    }
    test::Random random(7);
    const std::vector<std::function<std::size_t(std::size_t)>> ways = {
        {},
        [](std::size_t) { return 1; },
        [](std::size_t read) { return read % 2 == 0 ? 3 : 65537; },
        [&random](std::size_t) { return static_cast<std::size_t>(random.Between(1, 100000)); },
    };
    for (const auto& pieces : ways) {
        const BatchRun run = RunOn(input, pieces);
        EXPECT_EQ(run.end.kind, InputEnd::Kind::kEnd);
        EXPECT_TRUE(run.output == expected);
    }
}

TEST_P(BatchTest, AReadFailureAnswersTheCompleteLinesBeforeItOnly)
{
    const std::string input = "10\t6\n100\t60\nx\t1\n";
    const std::vector<std::string> answers = {"К оплате 1.2руб.\n", "К оплате 15руб.\n",
                                              "'x' is not a valid floating point value.\n"};
    for (std::size_t failAt = 0; failAt <= input.size(); ++failAt) {
        SCOPED_TRACE(failAt);
        const BatchRun run = RunOn(input, [](std::size_t) { return 3; }, failAt);
        std::size_t complete = 0;
        std::string expected;
        for (std::size_t i = 0; i < failAt; ++i) {
            if (input[i] == '\n') {
                expected += answers[complete++];
            }
        }
        EXPECT_EQ(run.end.kind, InputEnd::Kind::kReadFailed);
        EXPECT_EQ(run.end.error, EIO);
        EXPECT_EQ(run.end.line, complete + 1);
        EXPECT_EQ(run.output, expected);
    }
}

TEST_P(BatchTest, StopsReadingSoonAfterTheFirstFailedWrite)
{
    std::string input;
    std::string full;
    for (int i = 0; i < 1000000; ++i) {
        input += "10\t6\n";
        full += "К оплате 1.2руб.\n";
    }
    // Read before the failure is seen: on one thread the read that holds
    // it and the buffer's; on several the blocks under way too.
    const std::size_t readAhead = (Jobs() == 0 ? 3 : 3 * Jobs() + 3) * kReadSize;
    for (const std::size_t room : {std::size_t{0}, std::size_t{1}, std::size_t{70000}, std::size_t{1000000}}) {
        SCOPED_TRACE(room);
        const BatchRun run = RunOn(input, {}, std::string::npos, room);
        EXPECT_EQ(run.end.kind, InputEnd::Kind::kWriteFailed);
        EXPECT_EQ(run.end.error, ENOSPC);
        EXPECT_TRUE(run.output == full.substr(0, room));
        EXPECT_LT(run.consumed, room / 4 + readAhead) << "went on reading after the failure";
    }
}

// A sink that a batch's threads fill while a test's source looks at it.
class SharedSink : public ByteSink {
public:
    int Write(std::string_view bytes) override
    {
        const std::lock_guard lock(mutex_);
        lines_ += static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
        written_.append(bytes);
        grown_.notify_all();
        return 0;
    }

    // Whether exactly `lines` lines are written within a few seconds.
    bool WaitForLines(std::size_t lines)
    {
        std::unique_lock lock(mutex_);
        return grown_.wait_for(lock, std::chrono::seconds(10), [&] { return lines_ == lines; });
    }

    std::string Written()
    {
        const std::lock_guard lock(mutex_);
        return written_;
    }

private:
    std::mutex mutex_;
    std::condition_variable grown_;
    std::string written_;
    std::size_t lines_ = 0;
};

TEST_P(BatchTest, AnswersEachLineBeforeWaitingForTheNext)
{
    SharedSink sink;
    const auto batch = test::MakeBatch(Jobs(), sink);
    test::Conversation conversation({"10\t6\n", "3\t", "7\n", "abc\n1", "0\t1\n", "12.5\t3"},
                                    [&sink](std::size_t lines) { return sink.WaitForLines(lines); });
    EXPECT_EQ(batch->AnswerAll(conversation).kind, InputEnd::Kind::kEnd);
    EXPECT_EQ(sink.Written(),
              "К оплате 1.2руб.\nК оплате 0.36руб.\n'abc' is not a valid floating point value.\n"
              "К оплате 1.5руб.\nК оплате 1.875руб.\n");
}

TEST_P(BatchTest, ALongRejectedLineIsWrittenFromWhereItStands)
{
    const std::string longDuration(5 * 1000 * 1000, 'x');
    MemorySource source(longDuration + "\t1\n10\t6\n", [](std::size_t) { return 65536; });
    MemorySink sink;
    EXPECT_EQ(test::MakeBatch(Jobs(), sink)->AnswerAll(source).kind, InputEnd::Kind::kEnd);
    EXPECT_TRUE(sink.Written() == "'" + longDuration + "' is not a valid floating point value.\nК оплате 1.2руб.\n");
    EXPECT_LE(sink.Writes(), 4u);
}

}  // namespace
}  // namespace callcost
