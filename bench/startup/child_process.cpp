// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "bench/startup/child_process.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// glibc 2.36 declares the pidfd functions without C linkage for C++.
extern "C" {
#include <sys/pidfd.h>
}

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

extern char** environ;

namespace {

[[noreturn]] void FailWithError(const std::string& what, int number)
{
    throw std::runtime_error(what + ": " + std::strerror(number));
}

}  // namespace

ChildProcess::ChildProcess(char** command)
{
    // The program writes its output where this one writes its errors, so
    // that this one's standard output carries nothing but its own report.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
    started_ = Clock::now();
    const int error = posix_spawnp(&pid_, command[0], &actions, nullptr, command, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        FailWithError(std::string("cannot start ") + command[0], error);
    }
    pidfd_ = pidfd_open(pid_, 0);
    if (pidfd_ < 0) {
        const int number = errno;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        FailWithError("pidfd_open", number);
    }
}

ChildProcess::~ChildProcess()
{
    if (!reaped_) {
        SendSignal(SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    close(pidfd_);
}

bool ChildProcess::ExitsWithin(std::chrono::milliseconds limit) const
{
    pollfd exited{pidfd_, POLLIN, 0};
    return poll(&exited, 1, static_cast<int>(limit.count())) > 0;
}

void ChildProcess::SendSignal(int number) const
{
    // The pidfd names this very process even once its pid could be reused.
    pidfd_send_signal(pidfd_, number, nullptr, 0);
}

ChildProcess::Exit ChildProcess::Reap()
{
    int status = 0;
    rusage usage{};
    if (wait4(pid_, &status, 0, &usage) != pid_) {
        FailWithError("wait4", errno);
    }
    reaped_ = true;
    return {status, usage.ru_maxrss};
}
