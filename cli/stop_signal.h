// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include <atomic>

namespace callcost {

// Tells a thread that may be waiting for input that the run has stopped:
// a flag to check before each read, and a descriptor that becomes readable
// when it is raised, to wait on together with the input (an eventfd on
// Linux, a pipe elsewhere; none on Windows, where only the flag is
// checked).
class StopSignal {
public:
    StopSignal();
    ~StopSignal();
    StopSignal(const StopSignal&) = delete;
    StopSignal& operator=(const StopSignal&) = delete;

    // From any thread, any number of times.
    void Raise();
    bool Raised() const { return raised_.load(std::memory_order_acquire); }
    // Readable once raised; -1 when the system gave no descriptor.
    int WaitDescriptor() const { return readFd_; }
    // Whether the signal is all it can be here: it has its descriptor,
    // except on Windows, which has none to give.
#if defined(_WIN32)
    bool Complete() const { return true; }
#else
    bool Complete() const { return readFd_ >= 0; }
#endif

private:
    std::atomic<bool> raised_{false};
    int readFd_ = -1;
    int writeFd_ = -1;
};

}  // namespace callcost
