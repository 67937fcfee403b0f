// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include <functional>

#if defined(_WIN32)
#include <thread>
#else
#include <pthread.h>
#endif

namespace callcost {

// A thread for work that needs little stack, on a stack of a few hundred
// kilobytes instead of the system's default of megabytes, so that many
// such threads fit in a limited address space. Joined when destroyed.
class SmallStackThread {
public:
    // Starts `run`, unless the system will not start a thread.
    explicit SmallStackThread(std::function<void()> run);
    ~SmallStackThread();
    SmallStackThread(const SmallStackThread&) = delete;
    SmallStackThread& operator=(const SmallStackThread&) = delete;

    bool Started() const { return started_; }

private:
    std::function<void()> run_;
    bool started_ = false;
#if defined(_WIN32)
    std::thread thread_;
#else
    static void* Run(void* self);
    pthread_t thread_{};
#endif
};

}  // namespace callcost
