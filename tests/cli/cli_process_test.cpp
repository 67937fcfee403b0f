// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// Runs the real callcost-cli as a script, a terminal or a careless user
// would: arguments, files, pipes, a full disk, a closed or vanished reader,
// a memory limit, the environment's locale, and what comes out on each
// stream.

#include "cli/options.h"
#include "tests/support/test_locales.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <poll.h>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto kPatience = 10s;  // far more than any run here needs

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const fs::path& path, std::string_view text)
{
    std::ofstream(path, std::ios::binary) << text;
}

std::size_t Lines(std::string_view text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')); }

// What a finished run left behind.
struct Outcome {
    int exitCode = -1;  // -1 when a signal ended it
    int signal = 0;
    std::string out;
    std::string err;
};

// How to start the program: where its three streams come from and go, in
// the child just before it starts.
struct Launch {
    std::vector<std::string> arguments;
    std::vector<std::string> environment = {"LC_ALL=C.UTF-8"};
    std::function<void()> inChild;  // sets up descriptors 0, 1 and 2
};

pid_t Spawn(const Launch& launch)
{
    std::vector<std::string> argvStrings = {CALLCOST_CLI_PATH};
    argvStrings.insert(argvStrings.end(), launch.arguments.begin(), launch.arguments.end());
    std::vector<char*> argv;
    for (std::string& s : argvStrings) {
        argv.push_back(s.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> envStrings = launch.environment;
    // A sanitizer build's settings reach the program too.
    for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS", "TSAN_OPTIONS"}) {
        if (const char* value = std::getenv(name)) {
            // The leaks it lets pass are not told on standard error.
            const std::string quiet = std::string_view(name) == "LSAN_OPTIONS" ? ":print_suppressions=0" : "";
            envStrings.push_back(std::string(name) + "=" + value + quiet);
        }
    }
    std::vector<char*> envp;
    for (std::string& s : envStrings) {
        envp.push_back(s.data());
    }
    envp.push_back(nullptr);

    const pid_t pid = fork();
    if (pid == 0) {
        signal(SIGPIPE, SIG_DFL);
        launch.inChild();
        execve(CALLCOST_CLI_PATH, argv.data(), envp.data());
        _exit(127);
    }
    return pid;
}

// Waits for the child, killing it if it outlives the patience of a test.
Outcome Wait(pid_t pid, std::chrono::steady_clock::duration patience = kPatience)
{
    Outcome outcome;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "callcost-cli did not end in time";
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return outcome;
        }
        std::this_thread::sleep_for(5ms);
    }
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return outcome;
}

void Redirect(int fd, const char* path, int flags)
{
    const int opened = open(path, flags, 0600);
    dup2(opened, fd);
    close(opened);
}

// Writes the text to the file, in a child between fork and exec.
bool WriteInChild(const char* path, const char* text)
{
    const int fd = open(path, O_WRONLY);
    const auto length = static_cast<ssize_t>(std::strlen(text));
    const bool written = fd >= 0 && write(fd, text, static_cast<std::size_t>(length)) == length;
    close(fd);
    return written;
}

// Moves this process, a child between fork and exec, into namespaces of
// its own in which /dev is an empty tmpfs; false where the system will not.
bool InAnEmptyDev()
{
    const uid_t user = getuid();
    const gid_t group = getgid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
        return false;
    }
    char users[64];
    char groups[64];
    std::snprintf(users, sizeof users, "0 %u 1", static_cast<unsigned>(user));
    std::snprintf(groups, sizeof groups, "0 %u 1", static_cast<unsigned>(group));
    return WriteInChild("/proc/self/setgroups", "deny") && WriteInChild("/proc/self/uid_map", users) &&
           WriteInChild("/proc/self/gid_map", groups) && mount("none", "/dev", "tmpfs", 0, nullptr) == 0;
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizers' runtime moves the files it opens at the start above
// descriptor 2, and tries for ever where there is no descriptor to move to.
constexpr bool kStartsWithThreeDescriptors = false;
#else
constexpr bool kStartsWithThreeDescriptors = true;
#endif

class CliTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() /
               ("callcost-cli-test-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Standard input from a file holding `input`, the output streams into
    // files, as a script with redirections would run it.
    Outcome Start(const std::vector<std::string>& arguments, const std::string& input = {},
                  const std::vector<std::string>& environment = {"LC_ALL=C.UTF-8"})
    {
        WriteFile(dir_ / "in", input);
        return StartWith({arguments, environment, [this] { RedirectAll(); }});
    }

    Outcome StartWith(const Launch& launch)
    {
        Outcome run = Wait(Spawn(launch));
        run.out = ReadFile(dir_ / "out");
        run.err = ReadFile(dir_ / "err");
        return run;
    }

    void RedirectAll(const char* out = nullptr) const
    {
        Redirect(0, (dir_ / "in").c_str(), O_RDONLY);
        Redirect(1, out != nullptr ? out : (dir_ / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC);
        Redirect(2, (dir_ / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC);
    }

    std::vector<std::string> InLocale(const std::string& locale) const
    {
        return {"LC_ALL=" + locale, "LOCPATH=" + callcost::test::TestLocaleFolder(locale).string()};
    }

    fs::path dir_;
};

TEST_F(CliTest, PrintsTheResultLineOrTheErrorBoxText)
{
    const Outcome ok = Start({"10", "6"});
    EXPECT_EQ(ok.exitCode, 0);
    EXPECT_EQ(ok.out, "К оплате 1.2руб.\n");
    EXPECT_EQ(ok.err, "");

    EXPECT_EQ(Start({"-10", "1"}).out, "К оплате -1.5руб.\n");

    const Outcome bad = Start({"abc", "x"});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err, "'abc' is not a valid floating point value.\n");

    const Outcome overflow = Start({"1E400", "abc"});
    EXPECT_EQ(overflow.exitCode, 1);
    EXPECT_EQ(overflow.err, "Floating point overflow.\n");
}

TEST_F(CliTest, SeparatorComesFromTheNumericLocaleUnlessGiven)
{
    const auto russian = InLocale("ru_RU.UTF-8");
    EXPECT_EQ(Start({"12,5", "3"}, {}, russian).out, "К оплате 1,875руб.\n");
    EXPECT_EQ(Start({"12.5", "3"}, {}, russian).err, "'12.5' is not a valid floating point value.\n");
    EXPECT_EQ(Start({"--separator", ".", "12.5", "3"}, {}, russian).out, "К оплате 1.875руб.\n");
    EXPECT_EQ(Start({"12.5", "3"}).out, "К оплате 1.875руб.\n");
    EXPECT_EQ(Start({"--separator=,", "12,5", "3"}).out, "К оплате 1,875руб.\n");

    // A separator outside ASCII is read as it is written, whatever LC_CTYPE says.
    const std::string locpath = "LOCPATH=" + callcost::test::TestLocaleFolder("ps_AF.UTF-8").string();
    const Outcome pashto = Start({"--batch"}, "12\u066B5\t3\n1.5\t1\n", {"LC_NUMERIC=ps_AF.UTF-8", "LC_CTYPE=C", locpath});
    EXPECT_EQ(pashto.out, "К оплате 1\u066B875руб.\n'1.5' is not a valid floating point value.\n");

    // Separators that cannot be used, and a locale that is not there, give ".".
    EXPECT_EQ(Start({"12.5", "3"}, {}, InLocale("x_DIGIT.UTF-8")).out, "К оплате 1.875руб.\n");
    EXPECT_EQ(Start({"--batch"}, "12.5\t3\n", InLocale("x_NEWLINE.UTF-8")).out, "К оплате 1.875руб.\n");
    EXPECT_EQ(Start({"12.5", "3"}, {}, {"LC_ALL=xx_NOWHERE.UTF-8", "LOCPATH=" + dir_.string()}).out,
              "К оплате 1.875руб.\n");
}

// Separators that would end an output line for a Unicode-aware reader,
// reorder it on screen or join the digit before them: refused when given,
// and "." when a locale names them.
TEST_F(CliTest, RefusesSeparatorsThatEndReorderOrJoinALine)
{
    for (const auto& [locale, separator, named] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {"x_LINE_SEPARATOR.UTF-8", "\u2028", "'\\u{2028}' (U+2028)"},
             {"x_PARAGRAPH_SEPARATOR.UTF-8", "\u2029", "'\\u{2029}' (U+2029)"},
             {"x_RIGHT_TO_LEFT_OVERRIDE.UTF-8", "\u202E", "'\\u{202e}' (U+202E)"},
             {"x_ZERO_WIDTH_SPACE.UTF-8", "\u200B", "'\\u{200b}' (U+200B)"},
             {"x_BYTE_ORDER_MARK.UTF-8", "\uFEFF", "'\\u{feff}' (U+FEFF)"},
             {"x_COMBINING_ACUTE.UTF-8", "\u0301", "'\\u{301}' (U+0301)"},
             {"x_SPACING_MARK.UTF-8", "\u0903", "'\\u{903}' (U+0903)"},
             {"x_ENCLOSING_CIRCLE.UTF-8", "\u20DD", "'\\u{20dd}' (U+20DD)"},
         }) {
        SCOPED_TRACE(locale);
        const Outcome given = Start({"--separator", separator, "--batch"}, "12.5\t3\n");
        EXPECT_EQ(given.exitCode, 2);
        EXPECT_TRUE(given.err.starts_with("callcost-cli: cannot use " + named + " as the decimal separator"))
            << given.err;
        EXPECT_EQ(given.out, "");
        const Outcome regional = Start({"--batch"}, "12.5\t3\n12" + separator + "5\t3\n", InLocale(locale));
        EXPECT_EQ(regional.exitCode, 0);
        EXPECT_EQ(regional.out, "К оплате 1.875руб.\n'12" + separator + "5' is not a valid floating point value.\n");
    }
}

TEST_F(CliTest, BatchAnswersEveryLineAndSucceeds)
{
    const Outcome run = Start({"--batch"}, "\xEF\xBB\xBF" "10\t6\r\nabc\n\n1E400\tx\n3\t7");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out,
              "К оплате 1.2руб.\n"
              "'abc' is not a valid floating point value.\n"
              "'' is not a valid floating point value.\n"
              "Floating point overflow.\n"
              "К оплате 0.36руб.\n");
    EXPECT_EQ(run.err, "");
}

TEST_F(CliTest, BatchSurvivesAnyBytesAndHugeLines)
{
    std::string input = std::string(10 * 1024 * 1024, '9') + "\t1\n";
    for (int byte = 0; byte < 256; ++byte) {
        if (byte != '\n') {
            input += static_cast<char>(byte);
        }
    }
    input += "\n10\t7\n";
    const Outcome run = Start({"--batch"}, input);
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_GT(run.out.size(), 10u * 1024 * 1024);
    EXPECT_TRUE(run.out.starts_with("'9999"));
    EXPECT_TRUE(run.out.ends_with("К оплате 1.2руб.\n"));
    EXPECT_EQ(Lines(run.out), 3u);
}

TEST_F(CliTest, BatchReadsFilesInOrderAsOneStream)
{
    WriteFile(dir_ / "a.tsv", "\xEF\xBB\xBF" "10\t6\n3\t7");
    WriteFile(dir_ / "b.tsv", "\xEF\xBB\xBF" "x\t1\r\n");
    fs::create_directories(dir_ / "folder");
    const Outcome run = Start({"--batch", (dir_ / "a.tsv").string(), (dir_ / "missing.tsv").string(), "-",
                               (dir_ / "folder").string(), (dir_ / "b.tsv").string()},
                              "\xEF\xBB\xBF" "12.5\t3\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out,
              "К оплате 1.2руб.\nК оплате 0.36руб.\nК оплате 1.875руб.\n'x' is not a valid floating point value.\n");
    EXPECT_EQ(run.err, "callcost-cli: " + (dir_ / "missing.tsv").string() + ": No such file or directory\n" +
                           "callcost-cli: " + (dir_ / "folder").string() + ": Is a directory\n");

    const Outcome alone = Start({"--batch", "--", "-"}, "10\t1\n");
    EXPECT_EQ(alone.exitCode, 0);
    EXPECT_EQ(alone.out, "К оплате 1.5руб.\n");
}

// A file cut into pieces just after newlines, the first piece answered as
// the start of the file and the others with --keep-bom, gives the whole
// file's answers: a piece that begins with the bytes of a byte-order mark
// answers them as the line's text, as the whole file does.
TEST_F(CliTest, KeepBomAnswersPiecesOfAFileAsTheWholeFile)
{
    const std::string mark = "\xEF\xBB\xBF";
    const std::vector<std::string> pieces = {mark + "10\t6\r\n", mark + "10\t6\n" + mark + "3\t7\n", "",
                                             mark + "\n" + "x\t1\r\n", mark + "3\t7"};
    std::string whole;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        whole += pieces[i];
        const fs::path piece = dir_ / ("piece" + std::to_string(i));
        WriteFile(piece, pieces[i]);
        if (i > 0) {
            rest.push_back(piece.string());
        }
    }
    WriteFile(dir_ / "whole", whole);
    for (const std::vector<std::string>& jobs : {std::vector<std::string>{}, std::vector<std::string>{"--jobs=3"}}) {
        SCOPED_TRACE(::testing::PrintToString(jobs));
        std::vector<std::string> first = {"--batch", (dir_ / "piece0").string()};
        std::vector<std::string> others = {"--batch", "--keep-bom"};
        first.insert(first.end(), jobs.begin(), jobs.end());
        others.insert(others.end(), jobs.begin(), jobs.end());
        others.insert(others.end(), rest.begin(), rest.end());
        const Outcome start = Start(first);
        const Outcome kept = Start(others);
        const Outcome entire = Start({"--batch", (dir_ / "whole").string()});
        EXPECT_EQ(start.exitCode, 0);
        EXPECT_EQ(kept.exitCode, 0);
        EXPECT_EQ(kept.err, "");
        EXPECT_EQ(start.out + kept.out, entire.out);
        EXPECT_EQ(entire.out, "К оплате 1.2руб.\n"
                              "'" + mark + "10' is not a valid floating point value.\n"
                              "'" + mark + "3' is not a valid floating point value.\n"
                              "'" + mark + "' is not a valid floating point value.\n"
                              "'x' is not a valid floating point value.\n"
                              "'" + mark + "3' is not a valid floating point value.\n");
    }
    // Standard input is a piece too; without the option its mark is dropped.
    EXPECT_EQ(Start({"--batch", "--keep-bom"}, mark + "10\t6\n").out,
              "'" + mark + "10' is not a valid floating point value.\n");
    EXPECT_EQ(Start({"--batch"}, mark + "10\t6\n").out, "К оплате 1.2руб.\n");
}

// With standard input closed, "-" is a read error, and the file opened
// before it, which the system could have given descriptor 0, is read once.
TEST_F(CliTest, StandardInputClosedIsAReadError)
{
    const std::string a = (dir_ / "a.tsv").string();
    const std::string b = (dir_ / "b.tsv").string();
    WriteFile(a, "10\t6\n");
    WriteFile(b, "3\t7\n");
    for (const std::vector<std::string>& options : {std::vector<std::string>{}, {"--jobs=2"}}) {
        SCOPED_TRACE(::testing::PrintToString(options));
        std::vector<std::string> arguments = options;
        arguments.insert(arguments.end(), {"--batch", a, "-", b});
        const Outcome run = StartWith({arguments, {"LC_ALL=C.UTF-8"}, [this] {
                                           RedirectAll();
                                           close(0);
                                       }});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "К оплате 1.2руб.\n");
        EXPECT_EQ(run.err, "callcost-cli: standard input:1: read error: Bad file descriptor\n");
    }
}

// With no descriptor to spare (RLIMIT_NOFILE 3), a closed standard
// stream still fails as a closed one: no file and no descriptor of the
// program's own takes its number, so the file cannot be opened, "-" is a
// read error and a closed output a write error, at once, though the input
// is a pipe left open that brings nothing after its first line.
TEST_F(CliTest, ClosedStandardStreamsStayClosedWithNoDescriptorToSpare)
{
    if (!kStartsWithThreeDescriptors) {
        GTEST_SKIP() << "The sanitizers need a descriptor to spare at the start";
    }
    signal(SIGPIPE, SIG_IGN);
    const std::string calls = (dir_ / "calls.tsv").string();
    WriteFile(calls, "10\t6\n");
    const std::string readError = "callcost-cli: standard input:1: read error: Bad file descriptor\n";
    const std::string notOpened = "callcost-cli: " + calls + ": Too many open files\n";
    const std::string writeError = "callcost-cli: write error: Bad file descriptor\n";
    struct Case {
        int closed;
        std::vector<std::string> arguments;
        std::string err;
    };
    for (const Case& c : std::vector<Case>{
             {0, {"--jobs", "--batch", "-"}, readError},
             {0, {"--jobs=2", "--batch"}, readError},
             {0, {"--batch", calls, "-"}, notOpened + readError},
             {0, {"--jobs", "--batch", calls, "-"}, notOpened + readError},
             {1, {"--jobs", "--batch"}, writeError},
             {1, {"--jobs=2", "--batch", "-"}, writeError},
             {1, {"--batch"}, writeError},
         }) {
        SCOPED_TRACE("descriptor " + std::to_string(c.closed) + " closed, " + ::testing::PrintToString(c.arguments));
        int input[2];
        ASSERT_EQ(pipe(input), 0);
        // Written before the program starts, which may close its end first.
        const std::string line = "10\t6\n";
        ASSERT_EQ(write(input[1], line.data(), line.size()), static_cast<ssize_t>(line.size()));
        const pid_t pid = Spawn({c.arguments, {"LC_ALL=C.UTF-8"}, [&] {
                                     RedirectAll();
                                     dup2(input[0], 0);
                                     close(input[0]);
                                     close(input[1]);
                                     close(c.closed);
                                     const rlimit limit{3, 3};
                                     setrlimit(RLIMIT_NOFILE, &limit);
                                 }});
        close(input[0]);
        // A generous second: a hang, not a speed, is what fails here.
        const Outcome run = Wait(pid, 1s);
        close(input[1]);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(ReadFile(dir_ / "out"), "");
        EXPECT_EQ(ReadFile(dir_ / "err"), c.err);
    }
}

// In a mount namespace whose /dev is empty, a closed standard stream is
// filled with an end of a pipe, which fails as /dev/null would; with no
// descriptor to spare for the pipe's other end, the program says so and
// runs no further, so that the file it would open cannot take the
// stream's number.
TEST_F(CliTest, WithoutDevNullAClosedStreamTakesAPipeOrTheProgramRefusesToRun)
{
    constexpr int kNoNamespace = 125;
    const std::string calls = (dir_ / "calls.tsv").string();
    WriteFile(calls, "10\t6\n");
    WriteFile(dir_ / "in", "");
    const std::string answer = "К оплате 1.2руб.\n";
    const auto refused = [](const std::string& name) {
        return "callcost-cli: the closed " + name +
               " cannot be filled: /dev/null: No such file or directory, pipe: Too many open files\n";
    };
    struct Case {
        int closed;
        rlim_t descriptors;
        std::string out;
        std::string err;
    };
    for (const Case& c : std::vector<Case>{
             {0, 64, answer, "callcost-cli: standard input:1: read error: Bad file descriptor\n"},
             {1, 64, "", "callcost-cli: write error: Bad file descriptor\n"},
             {0, 3, "", refused("standard input")},
             {1, 3, "", refused("standard output")},
         }) {
        if (c.descriptors == 3 && !kStartsWithThreeDescriptors) {
            continue;
        }
        SCOPED_TRACE("descriptor " + std::to_string(c.closed) + " closed, at most " + std::to_string(c.descriptors));
        const Outcome run = StartWith({{"--jobs", "--batch", calls, "-"}, {"LC_ALL=C.UTF-8"}, [this, &c] {
                                           RedirectAll();
                                           if (!InAnEmptyDev()) {
                                               _exit(kNoNamespace);
                                           }
                                           close(c.closed);
                                           const rlimit limit{c.descriptors, c.descriptors};
                                           setrlimit(RLIMIT_NOFILE, &limit);
                                       }});
        if (run.exitCode == kNoNamespace) {
            GTEST_SKIP() << "no mount namespace of one's own to be had here";
        }
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
    }
}

TEST_F(CliTest, AFailedReadEndsTheRunAndNamesTheLine)
{
    // A process's own memory file fails its first read, nothing being
    // mapped at address 0, as a failing disk would.
    const std::string calls = (dir_ / "calls.tsv").string();
    WriteFile(calls, "10\t6\n");
    const Outcome run = Start({"--batch", calls, "/proc/self/mem", calls});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "К оплате 1.2руб.\n");
    EXPECT_EQ(run.err, "callcost-cli: /proc/self/mem:1: read error: Input/output error\n");
}

TEST_F(CliTest, StopsAtTheFirstFailedWriteInEveryMode)
{
    std::string many;
    for (int i = 0; i < 100000; ++i) {
        many += "10\t6\n";
    }
    WriteFile(dir_ / "in", many);
    const auto toFull = [this](std::vector<std::string> arguments) {
        return StartWith({std::move(arguments), {"LC_ALL=C.UTF-8"}, [this] { RedirectAll("/dev/full"); }});
    };
    for (const auto& arguments : std::vector<std::vector<std::string>>{
             {"10", "6"}, {"--help"}, {"--version"}, {"--batch"}, {"--batch", "-", "-"}}) {
        SCOPED_TRACE(::testing::PrintToString(arguments));
        const Outcome run = toFull(arguments);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, "callcost-cli: write error: No space left on device\n");
    }

    const Outcome closed = StartWith({{"--batch"}, {"LC_ALL=C.UTF-8"}, [this] {
                                          RedirectAll();
                                          close(1);
                                      }});
    EXPECT_EQ(closed.exitCode, 1);
    EXPECT_EQ(closed.err, "callcost-cli: write error: Bad file descriptor\n");
}

// The program with a pipe into its standard input and one out of its
// standard output, as a co-process runs; `inChild` may change the rest.
struct Piped {
    pid_t pid = -1;
    int input = -1;   // written by the test
    int output = -1;  // read by the test
};

Piped SpawnPiped(const std::function<void()>& inChild = [] {},
                 const std::vector<std::string>& arguments = {"--batch"})
{
    int input[2];
    int output[2];
    EXPECT_EQ(pipe(input), 0);
    EXPECT_EQ(pipe(output), 0);
    Piped piped;
    piped.pid = Spawn({arguments, {"LC_ALL=C.UTF-8"}, [&] {
                           dup2(input[0], 0);
                           dup2(output[1], 1);
                           for (const int fd : {input[0], input[1], output[0], output[1]}) {
                               close(fd);
                           }
                           inChild();
                       }});
    close(input[0]);
    close(output[1]);
    piped.input = input[1];
    piped.output = output[0];
    return piped;
}

// An endless writer, and a reader that takes one line and goes away.
Outcome RunUntilTheReaderGoes(bool ignoreBrokenPipe, const fs::path& errors)
{
    const Piped piped = SpawnPiped([&] {
        Redirect(2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC);
        signal(SIGPIPE, ignoreBrokenPipe ? SIG_IGN : SIG_DFL);
    });
    std::thread writer([fd = piped.input] {
        std::string chunk;
        for (int i = 0; i < 4096 / 5; ++i) {
            chunk += "10\t6\n";
        }
        while (write(fd, chunk.data(), chunk.size()) > 0) {
        }
        close(fd);
    });
    char first[64] = {};
    EXPECT_GT(read(piped.output, first, sizeof first), 0);
    close(piped.output);
    const Outcome outcome = Wait(piped.pid, 5s);
    writer.join();
    return outcome;
}

TEST_F(CliTest, EndsWhenItsReaderHasGone)
{
    signal(SIGPIPE, SIG_IGN);  // for this test's own writes into the pipe
    const Outcome ignoring = RunUntilTheReaderGoes(true, dir_ / "err");
    EXPECT_EQ(ignoring.exitCode, 1);
    EXPECT_EQ(ReadFile(dir_ / "err"), "callcost-cli: write error: Broken pipe\n");
    const Outcome usual = RunUntilTheReaderGoes(false, dir_ / "err");
    EXPECT_EQ(usual.signal, SIGPIPE);
}

TEST_F(CliTest, RunningOutOfMemoryKeepsTheAnswersBeforeIt)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "The sanitizers reserve more address space than the limit allows";
#else
    std::string good;
    for (int i = 0; i < 100; ++i) {
        good += "10\t6\n";
    }
    int input[2];
    ASSERT_EQ(pipe(input), 0);
    signal(SIGPIPE, SIG_IGN);
    const pid_t pid = Spawn({{"--batch"}, {"LC_ALL=C.UTF-8"}, [&] {
                                 RedirectAll();
                                 dup2(input[0], 0);
                                 close(input[0]);
                                 close(input[1]);
                                 const rlimit limit{256u << 20, 256u << 20};
                                 setrlimit(RLIMIT_AS, &limit);
                             }});
    close(input[0]);
    std::thread writer([fd = input[1], &good] {
        write(fd, good.data(), good.size());
        const std::string zeros(1 << 20, '\0');
        while (write(fd, zeros.data(), zeros.size()) > 0) {
        }
        close(fd);
    });
    Outcome run = Wait(pid);
    writer.join();
    run.out = ReadFile(dir_ / "out");
    run.err = ReadFile(dir_ / "err");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(Lines(run.out), 100u);
    EXPECT_EQ(run.err, "callcost-cli: standard input:101: out of memory\n");
#endif
}

// Under an address-space limit that one thread lives within, --jobs gives
// the same answers: the blocks under way are bounded by a budget, a long
// rejected line is written from where it stands, and the threads have
// small stacks however many are asked for.
TEST_F(CliTest, JobsLiveWithinTheMemoryOfOneThread)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "The sanitizers reserve more address space than the limit allows";
#else
    const std::string longLine(16u << 20, 'x');
    std::string rejected;
    for (int i = 0; i < 4; ++i) {
        rejected += longLine + "\n";
    }
    std::string expected;
    for (int i = 0; i < 4; ++i) {
        expected += "'" + longLine + "' is not a valid floating point value.\n";
    }
    std::string shortLines;
    std::string shortAnswers;
    for (int i = 0; i < 20000; ++i) {
        shortLines += "10\t6\n";
        shortAnswers += "К оплате 1.2руб.\n";
    }
    const std::string emptyAnswer = "'' is not a valid floating point value.\n";
    struct Case {
        const char* name;
        std::string input;
        std::vector<std::string> jobs;
        rlim_t limit;
        std::string output;
    };
    std::vector<Case> cases = {
        {"4 rejected lines of 16 MiB", rejected, {"--jobs=4"}, rlim_t{128} << 20, expected},
        {"4 MiB of empty lines", std::string(4u << 20, '\n'), {"--jobs=4"}, rlim_t{128} << 20, {}},
        {"short lines on 1024 threads", shortLines, {"--jobs=1024"}, rlim_t{512} << 20, shortAnswers},
    };
    for (std::size_t i = 0; i < (4u << 20); ++i) {
        cases[1].output += emptyAnswer;
    }
    for (const Case& c : cases) {
        for (const std::vector<std::string>& jobs : {std::vector<std::string>{}, c.jobs}) {
            SCOPED_TRACE(std::string(c.name) + (jobs.empty() ? ", one thread" : ", " + jobs[0]));
            WriteFile(dir_ / "in", c.input);
            std::vector<std::string> arguments = jobs;
            arguments.push_back("--batch");
            const Outcome run = StartWith({arguments, {"LC_ALL=C.UTF-8"}, [this, &c] {
                                               RedirectAll();
                                               const rlimit limit{c.limit, c.limit};
                                               setrlimit(RLIMIT_AS, &limit);
                                           }});
            EXPECT_EQ(run.exitCode, 0);
            EXPECT_EQ(run.err, "");
            EXPECT_TRUE(run.out == c.output) << "other answers than expected";
        }
    }
#endif
}

// The address space the manual page gives --jobs, 4 MiB and 1.5 MiB for
// each thread, is enough for a million lines on one thread and on one for
// each core (no more than 32, the most the blocks under way keep busy).
TEST_F(CliTest, JobsLiveWithinTheAddressSpaceTheManualPageGives)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "The sanitizers reserve more address space than the limit allows";
#else
    std::string lines;
    std::string answers;
    for (int i = 0; i < 1000000; ++i) {
        lines += "10\t6\n";
        answers += "К оплате 1.2руб.\n";
    }
    WriteFile(dir_ / "in", lines);
    cpu_set_t cores;
    ASSERT_EQ(sched_getaffinity(0, sizeof cores, &cores), 0);
    const auto threadsOnEveryCore = static_cast<rlim_t>(std::min(CPU_COUNT(&cores), 32));
    for (const auto& [jobs, threads] : std::vector<std::pair<std::string, rlim_t>>{
             {"--jobs=1", 1}, {"--jobs", threadsOnEveryCore}}) {
        const rlim_t limit = (rlim_t{8} + 3 * threads) << 19;
        SCOPED_TRACE(jobs + " under " + std::to_string(limit >> 10) + " KiB");
        const Outcome run = StartWith({{jobs, "--batch"}, {"LC_ALL=C.UTF-8"}, [this, limit] {
                                           RedirectAll();
                                           const rlimit addressSpace{limit, limit};
                                           setrlimit(RLIMIT_AS, &addressSpace);
                                       }});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_TRUE(run.out == answers) << "other answers than expected";
    }
#endif
}

// After the first failed write nothing more is read: the run ends at once,
// though its input, left open, never ends and never brings another line.
TEST_F(CliTest, AFailedWriteEndsTheRunWhileTheInputIsQuiet)
{
    signal(SIGPIPE, SIG_IGN);
    for (const std::vector<std::string>& jobs : {std::vector<std::string>{}, {"--jobs=2"}, {"--jobs"}}) {
        SCOPED_TRACE(::testing::PrintToString(jobs));
        std::vector<std::string> arguments = jobs;
        arguments.push_back("--batch");
        int input[2];
        ASSERT_EQ(pipe(input), 0);
        const pid_t pid = Spawn({arguments, {"LC_ALL=C.UTF-8"}, [&] {
                                     RedirectAll("/dev/full");
                                     dup2(input[0], 0);
                                     close(input[0]);
                                     close(input[1]);
                                 }});
        close(input[0]);
        const std::string line = "10\t6\n";
        EXPECT_EQ(write(input[1], line.data(), line.size()), static_cast<ssize_t>(line.size()));
        // A generous second: a hang, not a speed, is what fails here.
        const Outcome run = Wait(pid, 1s);
        close(input[1]);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(ReadFile(dir_ / "err"), "callcost-cli: write error: No space left on device\n");
    }
}

// A pseudo-terminal: each line is answered as soon as Enter is pressed,
// typed control sequences come back harmless, and one Ctrl-D ends it.
TEST_F(CliTest, AnswersAtATerminalLineByLine)
{
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const std::string slaveName = ptsname(master);
    const pid_t pid = Spawn({{"--batch"}, {"LC_ALL=C.UTF-8"}, [&] {
                                 setsid();
                                 const int slave = open(slaveName.c_str(), O_RDWR);
                                 termios mode{};
                                 tcgetattr(slave, &mode);
                                 mode.c_lflag &= ~static_cast<tcflag_t>(ECHO);
                                 mode.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
                                 tcsetattr(slave, TCSANOW, &mode);
                                 for (const int fd : {0, 1, 2}) {
                                     dup2(slave, fd);
                                 }
                                 close(slave);
                                 close(master);
                             }});
    std::string shown;
    const auto awaitShown = [&](std::string_view expected) {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (shown.find(expected) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            pollfd ready{master, POLLIN, 0};
            if (poll(&ready, 1, 100) == 1) {
                char bytes[256];
                const auto got = read(master, bytes, sizeof bytes);
                if (got > 0) {
                    shown.append(bytes, static_cast<std::size_t>(got));
                }
            }
        }
        return shown.find(expected) != std::string::npos;
    };
    const auto type = [&](std::string_view keys) { EXPECT_EQ(write(master, keys.data(), keys.size()), static_cast<ssize_t>(keys.size())); };

    type("10\t6\n");
    EXPECT_TRUE(awaitShown("К оплате 1.2руб.\n")) << shown;
    type("\x1b[2J\x1b]0;owned\a\t1\n");
    EXPECT_TRUE(awaitShown("'\\x1b[2J\\x1b]0;owned\\x07' is not a valid floating point value.\n")) << shown;
    type("\x04");
    EXPECT_EQ(Wait(pid).exitCode, 0);
    close(master);
}

// Answers reach a co-process through a pipe before it writes the next line,
// also when the pipes were left non-blocking by whoever made them.
TEST_F(CliTest, AnswersThroughAPipeBeforeTheNextLine)
{
    signal(SIGPIPE, SIG_IGN);  // a failure shows as a failed write, not as this test's end
    for (const bool nonBlocking : {false, true}) {
        SCOPED_TRACE(nonBlocking ? "non-blocking" : "blocking");
        const Piped piped = SpawnPiped([nonBlocking] {
            if (nonBlocking) {
                fcntl(0, F_SETFL, fcntl(0, F_GETFL) | O_NONBLOCK);
                fcntl(1, F_SETFL, fcntl(1, F_GETFL) | O_NONBLOCK);
            }
        });
        for (const auto& [line, answer] : std::vector<std::pair<std::string, std::string>>{
                 {"10\t6\n", "К оплате 1.2руб.\n"}, {"x\t1\n", "'x' is not a valid floating point value.\n"}}) {
            ASSERT_EQ(write(piped.input, line.data(), line.size()), static_cast<ssize_t>(line.size()));
            pollfd ready{piped.output, POLLIN, 0};
            ASSERT_EQ(poll(&ready, 1, static_cast<int>(std::chrono::milliseconds(kPatience).count())), 1);
            char bytes[256];
            const auto got = read(piped.output, bytes, sizeof bytes);
            EXPECT_EQ(std::string(bytes, static_cast<std::size_t>(std::max<ssize_t>(got, 0))), answer);
        }
        close(piped.input);
        EXPECT_EQ(Wait(piped.pid).exitCode, 0);
        close(piped.output);
    }
}

// How many threads the process runs.
std::size_t ThreadsOf(pid_t pid)
{
    const fs::path tasks = "/proc/" + std::to_string(pid) + "/task";
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(tasks), fs::directory_iterator()));
}

// --jobs starts a worker only when the blocks of lines under way
// outnumber the workers: a one-line input takes one however many are
// allowed, counted once it is answered, while the program waits on its
// quiet input for another line.
TEST_F(CliTest, JobsStartOneWorkerForOneLine)
{
    signal(SIGPIPE, SIG_IGN);
    std::vector<std::size_t> threads;
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"--batch"}, {"--jobs", "--batch"}, {"--jobs=4", "--batch"}}) {
        SCOPED_TRACE(::testing::PrintToString(arguments));
        const Piped piped = SpawnPiped([] {}, arguments);
        const std::string line = "10\t6\n";
        const std::string answer = "К оплате 1.2руб.\n";
        ASSERT_EQ(write(piped.input, line.data(), line.size()), static_cast<ssize_t>(line.size()));
        std::string got;
        while (got.size() < answer.size()) {
            pollfd ready{piped.output, POLLIN, 0};
            ASSERT_EQ(poll(&ready, 1, static_cast<int>(std::chrono::milliseconds(kPatience).count())), 1);
            char bytes[256];
            const auto count = read(piped.output, bytes, sizeof bytes);
            ASSERT_GT(count, 0);
            got.append(bytes, static_cast<std::size_t>(count));
        }
        EXPECT_EQ(got, answer);
        threads.push_back(ThreadsOf(piped.pid));
        close(piped.input);
        EXPECT_EQ(Wait(piped.pid).exitCode, 0);
        close(piped.output);
    }
#if defined(__SANITIZE_THREAD__)
    // ThreadSanitizer starts a thread of its own with a program's first.
    constexpr std::size_t kWithTheFirstWorker = 2;
#else
    constexpr std::size_t kWithTheFirstWorker = 1;
#endif
    EXPECT_EQ(threads[1], threads[0] + kWithTheFirstWorker);
    EXPECT_EQ(threads[2], threads[0] + kWithTheFirstWorker);
}

TEST_F(CliTest, UsageErrorsSayWhatIsWrongAndExitWithTwo)
{
    for (const auto& [arguments, complaint] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{}, "missing DURATION"},
             {{"10"}, "missing DAY"},
             {{"10", "6", "7"}, "too many arguments"},
             {{"--x"}, "unknown option '--x'"},
             {{"--separator"}, "option '--separator' needs a character"},
             {{"--separator", "ab", "10", "1"}, "--separator takes one character, not 'ab'"},
             {{"--separator", "\n", "--batch"}, "cannot use '\\x0a' (U+000A) as the decimal separator"},
             {{"--separator=E", "10", "1"}, "cannot use 'E' (U+0045) as the decimal separator"},
         }) {
        SCOPED_TRACE(::testing::PrintToString(arguments));
        const Outcome run = Start(arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.starts_with("callcost-cli: " + complaint)) << run.err;
        EXPECT_TRUE(run.err.ends_with("\nTry 'callcost-cli --help' for more information.\n")) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

TEST_F(CliTest, HelpAndVersion)
{
    const Outcome help = Start({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: callcost-cli"));
    EXPECT_NE(help.out.find("--batch [FILE...]"), std::string::npos);
    EXPECT_NE(help.out.find("Exit status"), std::string::npos);
    EXPECT_NE(help.out.find("N only as --jobs=N: in --jobs N, N is a FILE"), std::string::npos);
    // Every option the parser reads has its line, in the table's order.
    std::size_t after = 0;
    for (const callcost::OptionEntry& entry : callcost::kOptions) {
        const std::size_t at = help.out.find("\n  " + std::string(entry.synopsis) + "  ", after);
        EXPECT_NE(at, std::string::npos) << entry.synopsis;
        after = at == std::string::npos ? after : at;
    }
    const Outcome version = Start({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.starts_with("callcost-cli (callcost) " CALLCOST_VERSION "\n")) << version.out;
    EXPECT_NE(version.out.find("Copyright 2026 the callcost authors"), std::string::npos);
    EXPECT_NE(version.out.find("License MIT"), std::string::npos);
}

}  // namespace
