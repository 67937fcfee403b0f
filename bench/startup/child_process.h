// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include <sys/types.h>

#include <chrono>

// A program started with posix_spawn and reaped with wait4, so that the
// kernel's accounting of its peak resident memory can be read.
class ChildProcess {
public:
    using Clock = std::chrono::steady_clock;

    struct Exit {
        int status;        // as wait4 reports it
        long peakRssKiB;   // ru_maxrss
    };

    // Starts command[0] (searched on PATH) with the arguments that follow
    // it, up to a null pointer, in this process's environment, its standard
    // output joined to this process's standard error.
    explicit ChildProcess(char** command);
    // Ends and reaps the program if it was not reaped yet.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Taken just before the spawn, which returns only once exec has
    // succeeded.
    Clock::time_point Started() const { return started_; }
    // Becomes readable when the program has exited.
    int ExitDescriptor() const { return pidfd_; }
    bool ExitsWithin(std::chrono::milliseconds limit) const;
    void SendSignal(int number) const;
    Exit Reap();

private:
    pid_t pid_ = -1;
    int pidfd_ = -1;
    Clock::time_point started_;
    bool reaped_ = false;
};
