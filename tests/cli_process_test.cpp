// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// Runs the real callcost-cli as a script would: arguments, standard input,
// the environment's locale, and what comes out on each stream.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class CliTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("callcost-cli-test-" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    Outcome Start(const std::vector<std::string>& arguments, const std::string& input = {},
              const std::vector<std::string>& environment = {"LC_ALL=C.UTF-8"})
    {
        std::ofstream(dir_ / "in", std::ios::binary) << input;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, (dir_ / "in").c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, (dir_ / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, (dir_ / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

        std::vector<std::string> argvStrings = {CALLCOST_CLI_PATH};
        argvStrings.insert(argvStrings.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& s : argvStrings) {
            argv.push_back(s.data());
        }
        argv.push_back(nullptr);
        std::vector<std::string> envStrings = environment;
        std::vector<char*> envp;
        for (std::string& s : envStrings) {
            envp.push_back(s.data());
        }
        envp.push_back(nullptr);

        pid_t pid = 0;
        Outcome run;
        if (posix_spawn(&pid, CALLCOST_CLI_PATH, &actions, nullptr, argv.data(), envp.data()) != 0) {
            ADD_FAILURE() << "cannot start " << CALLCOST_CLI_PATH;
            return run;
        }
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        waitpid(pid, &status, 0);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = ReadFile(dir_ / "out");
        run.err = ReadFile(dir_ / "err");
        return run;
    }

    fs::path dir_;
};

TEST_F(CliTest, PrintsTheResultLineOrTheErrorBoxText)
{
    const Outcome ok = Start({"10", "6"});
    EXPECT_EQ(ok.exitCode, 0);
    EXPECT_EQ(ok.out, "К оплате 1.2руб.\n");
    EXPECT_EQ(ok.err, "");

    const Outcome negative = Start({"-10", "1"});
    EXPECT_EQ(negative.out, "К оплате -1.5руб.\n");

    const Outcome bad = Start({"abc", "x"});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err, "'abc' is not a valid floating point value.\n");

    const Outcome overflow = Start({"1E400", "abc"});
    EXPECT_EQ(overflow.exitCode, 1);
    EXPECT_EQ(overflow.err, "Floating point overflow.\n");
}

TEST_F(CliTest, SeparatorComesFromTheLocaleUnlessGiven)
{
    // A Russian locale compiled into the test's own folder, so that no
    // system-wide locale needs to be installed.
    const fs::path locales = dir_ / "locales";
    fs::create_directories(locales);
    const std::string compile = "localedef -i ru_RU -f UTF-8 '" + (locales / "ru_RU.UTF-8").string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(compile.c_str()), 0) << "localedef could not build ru_RU.UTF-8";
    const std::vector<std::string> russian = {"LC_ALL=ru_RU.UTF-8", "LOCPATH=" + locales.string()};

    EXPECT_EQ(Start({"12,5", "3"}, {}, russian).out, "К оплате 1,875руб.\n");
    EXPECT_EQ(Start({"12.5", "3"}, {}, russian).err, "'12.5' is not a valid floating point value.\n");
    EXPECT_EQ(Start({"--separator", ".", "12.5", "3"}, {}, russian).out, "К оплате 1.875руб.\n");
    EXPECT_EQ(Start({"12.5", "3"}).out, "К оплате 1.875руб.\n");
    EXPECT_EQ(Start({"--separator=,", "12,5", "3"}).out, "К оплате 1,875руб.\n");
}

TEST_F(CliTest, BatchAnswersEveryLineAndSucceeds)
{
    const Outcome run = Start({"--batch"}, "10\t6\r\nabc\n\n1E400\tx\n3\t7");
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
    std::size_t lines = 0;
    for (const char c : run.out) {
        lines += c == '\n';
    }
    EXPECT_EQ(lines, 3u);
}

TEST_F(CliTest, UsageErrorsExitWithTwo)
{
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {}, {"10"}, {"--bogus"}, {"--separator"}, {"--separator", "ab", "10", "1"},
             {"--separator", "", "10", "1"}, {"--batch", "10"}}) {
        const Outcome run = Start(arguments);
        EXPECT_EQ(run.exitCode, 2) << ::testing::PrintToString(arguments);
        EXPECT_NE(run.err.find("Usage: callcost-cli"), std::string::npos);
        EXPECT_EQ(run.out, "");
    }
}

TEST_F(CliTest, HelpAndVersion)
{
    const Outcome help = Start({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--batch"), std::string::npos);
    const Outcome version = Start({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.starts_with("callcost-cli "));
}

}  // namespace
