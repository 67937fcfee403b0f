// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "cli/small_stack_thread.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <exception>
#include <utility>

namespace callcost {
namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define CALLCOST_SANITIZED_STACKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define CALLCOST_SANITIZED_STACKS 1
#endif
#endif

// Answering a line takes a few kilobytes of stack; the sanitizers' frames
// take several times more.
#if defined(CALLCOST_SANITIZED_STACKS)
constexpr std::size_t kStackSize = std::size_t{4} << 20;
#else
constexpr std::size_t kStackSize = std::size_t{512} << 10;
#endif

}  // namespace

#if defined(_WIN32)

SmallStackThread::SmallStackThread(std::function<void()> run) : run_(std::move(run))
{
    // Windows commits a thread's stack only as it is used.
    try {
        thread_ = std::thread(run_);
        started_ = true;
    } catch (const std::exception&) {
    }
}

SmallStackThread::~SmallStackThread()
{
    if (started_) {
        thread_.join();
    }
}

#else

SmallStackThread::SmallStackThread(std::function<void()> run) : run_(std::move(run))
{
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) {
        return;
    }
#if defined(PTHREAD_STACK_MIN)
    const std::size_t size = std::max<std::size_t>(kStackSize, static_cast<std::size_t>(PTHREAD_STACK_MIN));
#else
    const std::size_t size = kStackSize;
#endif
    pthread_attr_setstacksize(&attributes, size);
    started_ = pthread_create(&thread_, &attributes, &SmallStackThread::Run, this) == 0;
    pthread_attr_destroy(&attributes);
}

SmallStackThread::~SmallStackThread()
{
    if (started_) {
        pthread_join(thread_, nullptr);
    }
}

void* SmallStackThread::Run(void* self)
{
    static_cast<SmallStackThread*>(self)->run_();
    return nullptr;
}

#endif

}  // namespace callcost
