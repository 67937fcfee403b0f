// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include "cli/answer_format.h"
#include "cli/batch.h"
#include "cli/byte_stream.h"
#include "calc/decimal_separator.h"
#include "cli/line_buffer.h"
#include "cli/small_stack_thread.h"
#include "cli/stop_signal.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace callcost {

// The number of cores this process may run on, at least 1.
unsigned AvailableCores();

// The batch on several threads, the same bytes in the same order as on one:
// the input is read into blocks cut after the last newline of each read,
// workers answer the blocks, and their answers are written in input order,
// one writer at a time: the worker that answers the first block in turn
// writes it and those after it that are answered, so that no writer thread
// waits to be woken for each block. Each read's whole lines are handed on
// before the next read, and a block's answers are written as soon as it and
// those before it are answered, so an answer never waits for more input.
//
// Memory is bounded by a budget besides the longest lines: the blocks
// under way, input and room for answers, take no more than some tens of
// megabytes unless a single block does; a block's answers are written in
// parts of a few hundred kilobytes, and a long text that an answer repeats
// is written from where it stands in the input, never copied. A read takes
// as much input as fills most of one part with answers, by the answers of
// the lines before, since a block's later parts are answered only in turn,
// however short its lines and long their answers. The workers
// run on small stacks and never allocate. One is started when a block
// handed on makes the blocks under way outnumber the workers, so there are
// never more workers than blocks under way, nor than asked for or than the
// blocks under way can keep busy. The first failed write, or want of
// memory, stops the reading at once, also a read waiting for input that
// does not come.
//
// Where the system starts fewer workers than wanted, the run goes on with
// those it started. Where it starts none, or gives no descriptor to end a
// wait for input with, the reading thread answers and writes each block
// itself before the next read.
class ParallelBatch final : public Batch {
public:
    // At most `workers` workers.
    ParallelBatch(ByteSink& out, DecimalSeparator separator, bool terminalSafeEcho, unsigned workers);
    ~ParallelBatch() override;

    // How many workers have been started.
    unsigned Workers() const { return workers_; }

    // Want of memory while a part of a block is answered is that part's
    // first line's: none of the part is.
    InputEnd AnswerAll(ByteSource& in) override;
    bool Failed() const override;
    int Error() const override;

private:
    struct Block {
        enum class State { kWaiting, kClaimed, kAnswered, kWriting };

        LineBuffer input;          // whole lines; the last of an input may lack its newline
        bool startsInput = false;  // a byte-order mark before its first line is dropped
        State state = State::kWaiting;
        std::size_t answeredTo = 0;  // bytes of input whose lines have their answers written or in output
        // The part answered last, to be written in turn: output, then a
        // long text of the input it repeats, then the rest of that answer.
        std::string output;
        AnswerFormat::Rest rest;
        std::uint64_t lines = 0;   // lines in the part
        bool outOfMemory = false;  // none of the part answered for want of memory
    };

    void Work();
    // Answers a part of the claimed block and, unless another thread is
    // writing, writes what is answered in turn; with the lock held but
    // while answering and writing.
    void AnswerClaimed(Block& block, std::unique_lock<std::mutex>& lock);
    // Starts another worker; when the system will not, no more are tried.
    void StartWorker();
    // Writes the answered blocks first in turn, with the lock held but
    // while writing.
    void WriteAnswered(std::unique_lock<std::mutex>& lock);
    void AnswerPart(Block& block) const;
    // The first block waiting for a worker, claimed; null when none is.
    Block* Claim();
    std::unique_ptr<Block> NewBlock();
    // Hands the block to the workers once it fits the budget; drops it once
    // the run has stopped.
    void Enqueue(std::unique_ptr<Block> block);
    // How much the next read takes, by the answers measured so far.
    std::size_t ReadSizeLocked() const;
    // Counts a part answered: its input's bytes and its answers'.
    void Measure(std::size_t input, std::size_t answers);
    // Waits until every block handed on is written or dropped.
    void Drain();
    InputEnd Read(ByteSource& in);
    InputEnd OutOfMemoryAfterDrain();
    InputEnd EndOfRun() const;  // with the lock held
    bool StoppedLocked() const { return writeError_ != 0 || outOfMemory_; }

    ByteSink& out_;
    const AnswerFormat format_;
    // Read and changed by the reading thread alone.
    unsigned wantedWorkers_ = 0;
    unsigned workers_ = 0;
    std::size_t mostUnderWay_ = 0;
    std::size_t readSize_;
    StopSignal stop_;  // raised by a failed write or want of memory

    mutable std::mutex mutex_;
    std::condition_variable workToDo_;
    std::condition_variable progress_;  // a block written: room for another, or drained
    std::deque<std::unique_ptr<Block>> underWay_;  // in input order
    std::size_t heldBytes_ = 0;    // the budget taken by the blocks under way
    std::size_t firstWaiting_ = 0;  // no block before this index of underWay_ waits for a worker
    std::uint64_t measuredInput_ = 0;    // the input of the parts answered last
    std::uint64_t measuredAnswers_ = 0;  // and the bytes of their answers in output
    std::vector<std::unique_ptr<Block>> spare_;
    bool writing_ = false;  // a worker is writing blocks
    bool shutdown_ = false;
    int writeError_ = 0;
    bool outOfMemory_ = false;
    std::uint64_t written_ = 0;  // lines of this input whose answers are written

    std::string echoScratch_;  // the writing worker's, for a long text made terminal-safe
    std::vector<std::unique_ptr<SmallStackThread>> threads_;
};

}  // namespace callcost
