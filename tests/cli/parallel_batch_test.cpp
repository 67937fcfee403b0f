// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// The batch on several threads against the batch on one: the same bytes
// however the input arrives and however many threads; the guarantees both
// give are in batch_test.cpp.

#include "tests/cli/batch_runs.h"
#include "tests/cli/memory_streams.h"
#include "cli/parallel_batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <mutex>
#include <string>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <thread>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace callcost {
namespace {

using test::MemorySink;
using test::MemorySource;
using test::BatchRun;
using test::PieceSizes;
using test::RunBatch;

// What the shell command writes on standard output; it must exit with 0.
std::string OutputOf(const std::string& command)
{
    std::string output;
    std::FILE* program = popen(command.c_str(), "r");
    if (program == nullptr) {
        ADD_FAILURE() << "cannot start " << command;
        return output;
    }
    std::vector<char> chunk(1 << 16);
    for (std::size_t got; (got = std::fread(chunk.data(), 1, chunk.size(), program)) != 0;) {
        output.append(chunk.data(), got);
    }
    EXPECT_EQ(pclose(program), 0) << command;
    return output;
}

// How many generated lines the comparisons take: a million, or a tenth of
// that under the sanitizers, which make every access many times slower;
// a tenth still hands some thirty blocks between the threads.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr std::size_t kGeneratedLines = 100000;
#else
constexpr std::size_t kGeneratedLines = 1000000;
#endif

// The lines that generate_texts writes for comparing builds, with some
// ended by CR LF and two very long lines among them.
std::string MakeGeneratedLines()
{
    const std::string lines =
        OutputOf(std::string(CALLCOST_GENERATE_TEXTS_PATH) + " " + std::to_string(kGeneratedLines));
    std::string mixed;
    std::size_t count = 0;
    for (std::size_t start = 0, end; (end = lines.find('\n', start)) != std::string::npos; start = end + 1) {
        mixed.append(lines, start, end - start);
        mixed += ++count % 3 == 0 ? "\r\n" : "\n";
        if (count == kGeneratedLines * 2 / 5) {
            mixed += std::string(3000000, ' ') + "10\t6\r\n" + std::string(2000000, 'x') + "\t1\n";
        }
    }
    EXPECT_EQ(count, kGeneratedLines);
    return mixed;
}

const std::string& GeneratedLines()
{
    static const std::string lines = MakeGeneratedLines();
    return lines;
}

// Reads that end between a CR and its LF wherever one is near, and within
// the long lines, never more than a read takes.
PieceSizes CutsInsideCarriageReturnLineFeeds(const std::string& input)
{
    auto sizes = std::make_shared<std::vector<std::size_t>>();
    std::size_t at = 0;
    while (at < input.size()) {
        std::size_t cut = std::min(input.size(), at + 50000 + sizes->size() % 7 * 9973);
        const std::size_t cr = input.rfind("\r\n", cut);
        if (cr != std::string::npos && cr >= at) {
            cut = cr + 1;
        }
        sizes->push_back(cut - at);
        at = cut;
    }
    return [sizes](std::size_t read) { return read < sizes->size() ? (*sizes)[read] : std::size_t{65536}; };
}

TEST(ParallelBatchTest, TheSameBytesAsOneThreadOnTheGeneratedLines)
{
    const std::string& input = GeneratedLines();
    const BatchRun one = RunBatch(0, input);
    ASSERT_EQ(one.end.kind, InputEnd::Kind::kEnd);
    const std::vector<std::pair<const char*, PieceSizes>> ways = {
        {"whole reads", {}},
        {"reads ending between CR and LF", CutsInsideCarriageReturnLineFeeds(input)},
        {"odd reads", [](std::size_t read) { return read % 3 == 0 ? std::size_t{1} : 4093 * (read % 17); }},
    };
    for (const auto& [name, pieces] : ways) {
        for (const unsigned jobs : {1u, 4u}) {
            SCOPED_TRACE(std::string(name) + ", jobs " + std::to_string(jobs));
            const BatchRun run = RunBatch(jobs, input, pieces);
            EXPECT_EQ(run.end.kind, InputEnd::Kind::kEnd);
            EXPECT_TRUE(run.output == one.output) << "the answers differ from one thread's";
        }
    }
}

// What callcost-cli writes on standard output for the arguments.
std::string CliOutput(const std::string& arguments) { return OutputOf(CALLCOST_CLI_PATH " " + arguments); }

TEST(ParallelBatchTest, CallcostCliWritesTheSameWithJobsAsWithout)
{
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("callcost-jobs-test-" + std::to_string(getpid()) + ".tsv");
    std::ofstream(file, std::ios::binary) << GeneratedLines();
    const std::string lines = file.string();
    const std::string one = CliOutput("--batch --separator . " + lines);
    EXPECT_TRUE(CliOutput("--batch --jobs=1 --separator . " + lines) == one);
    EXPECT_TRUE(CliOutput("--batch --jobs --separator . " + lines + " - " + lines + " <" + lines) == one + one + one);
    std::filesystem::remove(file);
}

TEST(ParallelBatchTest, ByteOrderMarksGiveTheSameBytesAsOneThread)
{
    const std::string bom = "\xEF\xBB\xBF";
    for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{4096}}) {
        const auto pieces = [piece](std::size_t) { return piece; };
        for (const std::string& input : {bom + "10\t6\n" + bom + "10\t6\n", bom + bom + "10\t6", bom}) {
            EXPECT_EQ(RunBatch(3, input, pieces).output, RunBatch(0, input, pieces).output);
        }
    }
}

TEST(ParallelBatchTest, FarMoreThreadsThanBlocksUnderWayGiveTheSameBytes)
{
    std::string input;
    for (int i = 0; i < 300000; ++i) {
        input += i % 3 == 0 ? "12.5\t6\r\n" : "x\t1\n";
    }
    const auto pieces = [](std::size_t read) { return 1000 + read % 5 * 777; };
    EXPECT_TRUE(RunBatch(200, input, pieces).output == RunBatch(0, input, pieces).output);
}

// Answers far longer than their lines (empty lines), and rejected lines
// far longer than a block's answers may copy, at a terminal or not: the
// answers come in parts, and the long texts from where they stand.
TEST(ParallelBatchTest, LongAnswersAndLongRejectedLinesGiveTheSameBytes)
{
    std::string input = std::string(300000, '\n');
    for (const std::size_t length :
         {std::size_t{4095}, std::size_t{20000}, std::size_t{100000}, std::size_t{3000000}}) {
        input += std::string(length, 'x') + "\x1b\u202E\n10\t" + std::string(length, '7') + "\r\n" + "12.5\t3\n";
    }
    input += std::string(100000, '\n') + "\xEF\xBB\xBF" + std::string(70000, '\x01');
    for (const bool terminalSafe : {false, true}) {
        SCOPED_TRACE(terminalSafe ? "terminal" : "file");
        const auto pieces = [](std::size_t read) { return read % 2 == 0 ? std::size_t{65536} : 1 + read % 9000; };
        const BatchRun one = RunBatch(0, input, pieces, std::string::npos, std::string::npos, U'.', terminalSafe);
        for (const unsigned jobs : {1u, 3u}) {
            const BatchRun run =
                RunBatch(jobs, input, pieces, std::string::npos, std::string::npos, U'.', terminalSafe);
            EXPECT_EQ(run.end.kind, InputEnd::Kind::kEnd);
            EXPECT_EQ(run.output.size(), one.output.size());
            EXPECT_TRUE(run.output == one.output) << "the answers differ from one thread's";
        }
    }
}

TEST(ParallelBatchTest, AReadFailureAnswersTheCompleteLinesBeforeItOnly)
{
    std::string input;
    for (int i = 0; i < 30000; ++i) {
        input += i % 2 == 0 ? "10\t6\n" : "x\t1\r\n";
    }
    for (const std::size_t failAt : {std::size_t{0}, std::size_t{3}, std::size_t{5}, std::size_t{70001},
                                     input.size() - 1, input.size()}) {
        SCOPED_TRACE(failAt);
        const BatchRun one = RunBatch(0, input, [](std::size_t) { return 3000; }, failAt);
        const BatchRun run = RunBatch(4, input, [](std::size_t) { return 3000; }, failAt);
        EXPECT_EQ(run.end.kind, InputEnd::Kind::kReadFailed);
        EXPECT_EQ(run.end.error, EIO);
        EXPECT_EQ(run.end.line, one.end.line);
        EXPECT_TRUE(run.output == one.output);
    }
}

// A read that waits for input which does not come ends when the run is
// stopped from another thread, and no read starts once it is stopped.
TEST(ParallelBatchTest, AWaitForInputEndsWhenTheRunStops)
{
    int quiet[2];
    ASSERT_EQ(pipe(quiet), 0);
    FdSource source(quiet[0]);
    StopSignal stop;
    std::thread stopper([&stop] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        stop.Raise();
    });
    char bytes[16];
    EXPECT_TRUE(source.ReadUnless(bytes, stop).stopped);
    stopper.join();
    ASSERT_EQ(write(quiet[1], "10\t6\n", 5), 5);
    EXPECT_TRUE(source.ReadUnless(bytes, stop).stopped) << "read after the stop";
    StopSignal notStopped;
    const ReadResult got = source.ReadUnless(bytes, notStopped);
    EXPECT_EQ(std::string(bytes, got.count), "10\t6\n");
    close(quiet[0]);
    close(quiet[1]);
}

// Keeps what is written, but lets no write through until it is opened, as
// a reader that has not come yet: meanwhile the blocks stay under way.
class HeldBackSink : public ByteSink {
public:
    int Write(std::string_view bytes) override
    {
        std::unique_lock lock(mutex_);
        opened_.wait(lock, [this] { return open_; });
        return sink_.Write(bytes);
    }
    void Open()
    {
        {
            const std::lock_guard lock(mutex_);
            open_ = true;
        }
        opened_.notify_all();
    }
    const std::string& Written() const { return sink_.Written(); }

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
    MemorySink sink_;
};

// Gives the text as MemorySource does, telling `beforeRead` the number of
// each read before it is made, and whether it gives the end.
class WatchedSource : public ByteSource {
public:
    using Watch = std::function<void(std::size_t read, bool end)>;
    WatchedSource(const std::string& text, Watch beforeRead)
        : source_(text), size_(text.size()), beforeRead_(std::move(beforeRead))
    {
    }
    ReadResult Read(std::span<char> into) override
    {
        beforeRead_(reads_++, source_.Consumed() == size_);
        return source_.Read(into);
    }

private:
    MemorySource source_;
    std::size_t size_;
    Watch beforeRead_;
    std::size_t reads_ = 0;
};

// From now on the calling thread can start no other: the system refuses
// it with EAGAIN, as when it has no room for another thread. False where
// the system lets no process filter its own calls.
bool RefuseThreadsToThisThread()
{
    sock_filter refuseClone[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_clone, 2, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_clone3, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EAGAIN),
    };
    const sock_fprog program{static_cast<unsigned short>(std::size(refuseClone)), refuseClone};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// Some ten blocks of lines. Their answers take less than three times the
// bytes of their input, so that the batch keeps reading its largest reads
// whatever it has measured by then: held back, all of them stay under way
// even for four workers.
std::string TenBlocks()
{
    std::string input;
    for (int i = 0; i < 40000; ++i) {
        input += i % 11 == 0 ? "x\t1\n" : "12.500000000\t6\r\n";
    }
    return input;
}

struct WorkerRun {
    std::string output;
    InputEnd end;
    unsigned workers = 0;
    std::size_t blocks = 0;  // reads that brought bytes, each with a newline here
};

// The batch on up to `jobs` workers, on a thread of its own, its answers
// held back until read `openAt` or the end, and `beforeRead` told of each
// read.
WorkerRun RunHeldBack(const std::string& input, unsigned jobs, std::size_t openAt = std::string::npos,
                      const std::function<void(std::size_t read)>& beforeRead = [](std::size_t) {})
{
    HeldBackSink sink;
    ParallelBatch batch(sink, U'.', false, jobs);
    WorkerRun run;
    WatchedSource source(input, [&](std::size_t read, bool end) {
        beforeRead(read);
        if (read == openAt || end) {
            sink.Open();
        }
        run.blocks += end ? 0 : 1;
    });
    std::thread([&] { run.end = batch.AnswerAll(source); }).join();
    run.output = sink.Written();
    run.workers = batch.Workers();
    return run;
}

// A worker is started only when the blocks under way outnumber the
// workers: none for no line, one for one, one for each block under way up
// to those asked for. Here every block stays under way until the end of
// the input.
TEST(ParallelBatchTest, StartsAWorkerForEachBlockUnderWayUpToThoseAskedFor)
{
    const std::string input = TenBlocks();
    for (const auto& [name, lines, jobs] : std::vector<std::tuple<const char*, std::string, unsigned>>{
             {"no line", "", 8}, {"one line", "10\t6\n", 8}, {"more workers asked for than blocks", input, 16},
             {"fewer workers asked for than blocks", input, 4}}) {
        SCOPED_TRACE(name);
        const WorkerRun run = RunHeldBack(lines, jobs);
        EXPECT_EQ(run.end.kind, InputEnd::Kind::kEnd);
        EXPECT_EQ(run.workers, std::min<std::size_t>(jobs, run.blocks));
        EXPECT_TRUE(run.output == RunBatch(0, lines).output) << "the answers differ from one thread's";
    }
    EXPECT_GT(RunHeldBack(input, 16).blocks, 4u) << "too few blocks to tell";
}

// Where the system starts fewer workers than wanted, here because it
// refuses the reading thread any more threads from some read on, the run
// goes on with those it started; where it starts none, the reading thread
// answers the lines itself.
TEST(ParallelBatchTest, GoesOnWithTheThreadsThatStarted)
{
    bool refusable = false;
    std::thread([&refusable] { refusable = RefuseThreadsToThisThread(); }).join();
    if (!refusable) {
        GTEST_SKIP() << "this system lets no process refuse itself threads";
    }
    const std::string input = TenBlocks();
    const std::string expected = RunBatch(0, input).output;
    for (const std::size_t refusedFrom : {std::size_t{0}, std::size_t{2}}) {
        SCOPED_TRACE("threads refused from read " + std::to_string(refusedFrom));
        // Before read 2, the two blocks under way have two workers.
        const WorkerRun run = RunHeldBack(input, 8, refusedFrom, [refusedFrom](std::size_t read) {
            if (read == refusedFrom) {
                EXPECT_TRUE(RefuseThreadsToThisThread());
            }
        });
        EXPECT_EQ(run.end.kind, InputEnd::Kind::kEnd);
        EXPECT_EQ(run.workers, refusedFrom);
        EXPECT_TRUE(run.output == expected) << "the answers differ from one thread's";
    }
}

}  // namespace
}  // namespace callcost
