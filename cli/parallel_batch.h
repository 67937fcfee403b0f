// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include "batch.h"
#include "byte_stream.h"
#include "decimal_separator.h"
#include "line_buffer.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace callcost {

// The number of cores this process may run on, at least 1.
unsigned AvailableCores();

// Answers the lines of one input after another as Batch does, the same
// bytes in the same order, on several threads: the input is cut after the
// last newline of each read into blocks, workers answer the blocks, and
// one writer writes their answers in input order. Each read's whole lines
// are handed on before the next read, and a block's answers are written
// as soon as it and those before it are answered, so an answer never waits
// for more input. A few blocks per worker are under way at most, so that
// memory is bounded by them and the longest line.
class ParallelBatch {
public:
    ParallelBatch(ByteSink& out, DecimalSeparator separator, bool terminalSafeEcho, unsigned workers);
    ~ParallelBatch();
    ParallelBatch(const ParallelBatch&) = delete;
    ParallelBatch& operator=(const ParallelBatch&) = delete;

    // False when the system would start no thread; nothing can be answered
    // then.
    bool Started() const { return started_; }

    // As Batch::AnswerAll, and when it returns every answer before the end
    // or the failure is written and none after it. Want of memory while a
    // block is answered is that block's first line's: none of it is.
    InputEnd AnswerAll(ByteSource& in);

    // Whether a write failed, and its errno value.
    bool Failed() const;
    int Error() const;

private:
    struct Block {
        LineBuffer input;         // whole lines; the last of an input may lack its newline
        bool startsInput = false;  // a byte-order mark before its first line is dropped
        std::string output;
        bool answered = false;
        std::uint64_t lines = 0;  // lines answered
        bool outOfMemory = false;  // none answered for want of memory
    };

    // Blocks this small keep the answers under way within the caches.
    static constexpr std::size_t kReadSize = 1 << 16;

    void Work();
    void WriteInOrder();
    void Answer(Block& block) const;
    std::unique_ptr<Block> NewBlock();
    // Hands the block to the workers once fewer than the most allowed are
    // under way; drops it once the run has stopped.
    void Enqueue(std::unique_ptr<Block> block);
    // Waits until every block handed on is written or dropped.
    void Drain();
    InputEnd Read(ByteSource& in);
    InputEnd Stopped() const;  // with the lock held

    ByteSink& out_;
    const DecimalSeparator separator_;
    const bool terminalSafeEcho_;
    std::size_t mostUnderWay_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable workToDo_;
    std::condition_variable frontAnswered_;
    std::condition_variable progress_;  // a block written: room for another, or drained
    std::deque<std::unique_ptr<Block>> underWay_;  // in input order
    std::size_t firstUnclaimed_ = 0;  // index into underWay_
    std::vector<std::unique_ptr<Block>> spare_;
    bool writing_ = false;  // the writer holds a block out of underWay_
    bool shutdown_ = false;
    int writeError_ = 0;
    bool outOfMemory_ = false;
    std::uint64_t written_ = 0;  // lines of this input whose answers are written

    std::vector<char> chunk_;
    std::vector<std::thread> threads_;
    bool started_ = false;
};

}  // namespace callcost
