// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "cli/parallel_batch.h"

#include "cli/input_lines.h"
#include "cli/transfer_sizes.h"

#include <algorithm>
#include <exception>
#include <new>
#include <string_view>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace callcost {
namespace {

// A block holds the whole lines of a read of at most kReadSize; blocks
// this small keep the answers under way within the caches.
// A read is given no less room than this.
constexpr std::size_t kLeastRead = 1 << 12;

// A worker ends a part of a block's answers once they reach kPartSize; a
// repeated text longer than kLongestCopiedEcho is written from the input.
// Room for a part: the part, one repeated text, and the most that the rest
// of one answer takes (a result line or a message's fixed text).
constexpr std::size_t kPartSize = std::size_t{256} << 10;
constexpr std::size_t kLongestCopiedEcho = std::size_t{16} << 10;
constexpr std::size_t kPartRoom = kPartSize + kLongestCopiedEcho + 1024;

// A block's next part is answered only once the part before it is
// written, by the writing worker, while the blocks after it wait for their
// turn: a read takes the input whose answers fill about kBlockAnswers, by
// the answers' bytes to the input's of the parts answered last (the last
// kMeasured bytes of input or so).
constexpr std::size_t kBlockAnswers = kPartSize / 4 * 3;
constexpr std::uint64_t kMeasured = 1 << 20;

// The blocks under way, their input and the room for their answers, take
// no more than this, unless one block alone does: memory besides the
// longest lines stays within some tens of megabytes however many threads
// run and however the lines are made.
constexpr std::size_t kBudget = std::size_t{32} << 20;
constexpr std::size_t kMostBlocks = kBudget / (kReadSize + kPartRoom);
// For each worker: a block being answered, one waiting to be, and one
// answered and waiting for its turn to be written.
constexpr std::size_t kBlocksPerWorker = 3;
// More could never be busy.
constexpr unsigned kMostBusyWorkers = kMostBlocks / kBlocksPerWorker;

std::size_t Cost(std::size_t inputBytes) { return inputBytes + kPartRoom; }

}  // namespace

unsigned AvailableCores()
{
#if defined(__linux__)
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof cores, &cores) == 0 && CPU_COUNT(&cores) > 0) {
        return static_cast<unsigned>(CPU_COUNT(&cores));
    }
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

ParallelBatch::ParallelBatch(ByteSink& out, DecimalSeparator separator, bool terminalSafeEcho, unsigned workers)
    : out_(out), format_(separator, terminalSafeEcho), readSize_(kReadSize)
{
    // Without a descriptor for the stop, a failed write could not end the
    // reader's wait for input; on the reader's thread each block is written
    // before the next read, so the run still stops at once.
    wantedWorkers_ = stop_.Complete() ? std::min(workers, kMostBusyWorkers) : 0;
    mostUnderWay_ = std::min(kBlocksPerWorker * wantedWorkers_, kMostBlocks);
    threads_.reserve(wantedWorkers_);
    // Every block there can be: those under way and the reader's two.
    spare_.reserve(kMostBlocks + 2);
    echoScratch_.reserve(kPartRoom);
}

ParallelBatch::~ParallelBatch()
{
    {
        const std::lock_guard lock(mutex_);
        shutdown_ = true;
    }
    workToDo_.notify_all();
    threads_.clear();
}

bool ParallelBatch::Failed() const
{
    const std::lock_guard lock(mutex_);
    return writeError_ != 0;
}

int ParallelBatch::Error() const
{
    const std::lock_guard lock(mutex_);
    return writeError_;
}

InputEnd ParallelBatch::AnswerAll(ByteSource& in)
{
    {
        const std::lock_guard lock(mutex_);
        written_ = 0;
    }
    try {
        return Read(in);
    } catch (const std::bad_alloc&) {
        return OutOfMemoryAfterDrain();
    }
}

InputEnd ParallelBatch::OutOfMemoryAfterDrain()
{
    Drain();
    const std::lock_guard lock(mutex_);
    return StoppedLocked() ? EndOfRun() : InputEnd{InputEnd::Kind::kOutOfMemory, 0, written_ + 1};
}

InputEnd ParallelBatch::Read(ByteSource& in)
{
    std::unique_ptr<Block> current = NewBlock();
    current->startsInput = true;
    // Each read goes straight into the block it belongs to; the start of a
    // line it leaves incomplete is moved to the next block.
    while (!stop_.Raised()) {
        const std::span<char> room = current->input.Room(kLeastRead);
        if (room.empty()) {
            return OutOfMemoryAfterDrain();
        }
        // No more than kReadSize, so that the bytes after a long line that
        // a read takes, moved to the next block, stay few; less where the
        // answers are longer than their lines.
        const ReadResult got = in.ReadUnless(room.first(std::min(room.size(), readSize_)), stop_);
        if (got.stopped) {
            break;
        }
        if (got.error != 0) {
            Drain();
            const std::lock_guard lock(mutex_);
            return StoppedLocked() ? EndOfRun() : InputEnd{InputEnd::Kind::kReadFailed, got.error, written_ + 1};
        }
        if (got.count == 0) {
            if (!current->input.Empty()) {
                Enqueue(std::move(current));
            }
            break;
        }
        const std::size_t before = current->input.Size();
        current->input.Commit(got.count);
        const std::size_t lastNewline = current->input.View().substr(before).rfind('\n');
        if (lastNewline == std::string_view::npos) {
            continue;
        }
        const std::size_t cut = before + lastNewline + 1;
        std::unique_ptr<Block> next = NewBlock();
        if (!next->input.Append(current->input.View().substr(cut))) {
            return OutOfMemoryAfterDrain();
        }
        current->input.Truncate(cut);
        Enqueue(std::move(current));
        current = std::move(next);
    }
    Drain();
    const std::lock_guard lock(mutex_);
    return EndOfRun();
}

InputEnd ParallelBatch::EndOfRun() const
{
    if (writeError_ != 0) {
        return {InputEnd::Kind::kWriteFailed, writeError_, written_};
    }
    if (outOfMemory_) {
        return {InputEnd::Kind::kOutOfMemory, 0, written_ + 1};
    }
    return {};
}

std::unique_ptr<ParallelBatch::Block> ParallelBatch::NewBlock()
{
    {
        const std::lock_guard lock(mutex_);
        if (!spare_.empty()) {
            std::unique_ptr<Block> block = std::move(spare_.back());
            spare_.pop_back();
            return block;
        }
    }
    // The room for a part's answers is taken here, so that the workers
    // never allocate.
    auto block = std::make_unique<Block>();
    block->output.reserve(kPartRoom);
    return block;
}

void ParallelBatch::Enqueue(std::unique_ptr<Block> block)
{
    const std::size_t cost = Cost(block->input.Size());
    std::unique_lock lock(mutex_);
    progress_.wait(lock, [&] {
        return StoppedLocked() || underWay_.empty() ||
               (underWay_.size() < mostUnderWay_ && heldBytes_ + cost <= kBudget);
    });
    if (StoppedLocked()) {
        return;  // the run has stopped: nothing more is answered
    }
    heldBytes_ += cost;
    underWay_.push_back(std::move(block));
    readSize_ = ReadSizeLocked();
    const bool anotherWorker = workers_ < wantedWorkers_ && underWay_.size() > workers_;
    lock.unlock();
    // For a waiting worker; a new one finds the block without being woken.
    workToDo_.notify_one();
    if (anotherWorker) {
        StartWorker();
    }
    if (workers_ == 0) {
        lock.lock();
        while (Block* waiting = Claim()) {
            AnswerClaimed(*waiting, lock);
        }
    }
}

std::size_t ParallelBatch::ReadSizeLocked() const
{
    if (measuredAnswers_ == 0) {
        return kReadSize;
    }
    const std::uint64_t size = kBlockAnswers * measuredInput_ / measuredAnswers_;
    return static_cast<std::size_t>(std::clamp<std::uint64_t>(size, kLeastRead, kReadSize));
}

void ParallelBatch::Measure(std::size_t input, std::size_t answers)
{
    measuredInput_ += input;
    measuredAnswers_ += answers;
    if (measuredInput_ > kMeasured) {
        measuredInput_ /= 2;
        measuredAnswers_ /= 2;
    }
}

void ParallelBatch::StartWorker()
{
    try {
        auto thread = std::make_unique<SmallStackThread>([this] { Work(); });
        if (thread->Started()) {
            threads_.push_back(std::move(thread));
            ++workers_;
            return;
        }
    } catch (const std::exception&) {
    }
    // The system starts no more: the run goes on with those it started.
    wantedWorkers_ = workers_;
    mostUnderWay_ = std::min(kBlocksPerWorker * workers_, kMostBlocks);
}

void ParallelBatch::Drain()
{
    std::unique_lock lock(mutex_);
    progress_.wait(lock, [this] { return underWay_.empty(); });
}

ParallelBatch::Block* ParallelBatch::Claim()
{
    for (; firstWaiting_ < underWay_.size(); ++firstWaiting_) {
        Block& block = *underWay_[firstWaiting_];
        if (block.state == Block::State::kWaiting) {
            block.state = Block::State::kClaimed;
            ++firstWaiting_;
            return &block;
        }
    }
    return nullptr;
}

void ParallelBatch::Work()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        Block* block = nullptr;
        while (!shutdown_ && (block = Claim()) == nullptr) {
            workToDo_.wait(lock);
        }
        if (shutdown_) {
            return;
        }
        AnswerClaimed(*block, lock);
    }
}

void ParallelBatch::AnswerClaimed(Block& block, std::unique_lock<std::mutex>& lock)
{
    const bool stopped = StoppedLocked();
    const std::size_t from = block.answeredTo;
    lock.unlock();
    if (!stopped) {
        AnswerPart(block);
        if (block.outOfMemory) {
            stop_.Raise();  // no more reading; the blocks before this one are still written
        }
    }
    lock.lock();
    Measure(block.answeredTo - from, block.output.size());
    block.state = Block::State::kAnswered;
    if (!writing_) {
        WriteAnswered(lock);
    }
}

void ParallelBatch::AnswerPart(Block& block) const
{
    // The loop keeps its state in locals: the answers' bytes, written
    // through char pointers, could otherwise alias the block's fields.
    const std::string_view input = block.input.View();
    std::size_t at = block.answeredTo;
    std::uint64_t lines = 0;
    AnswerFormat::Rest rest;
    try {
        while (at < input.size() && block.output.size() < kPartSize) {
            const InputLine line = LineAt(input, at);
            const bool first = at == 0 && block.startsInput;
            rest = format_.Append(block.output, first ? WithoutByteOrderMark(line.bytes) : line.bytes,
                                  kLongestCopiedEcho);
            ++lines;
            at = line.next;
            if (!rest.echo.empty()) {
                break;  // written by the writer from where it stands
            }
        }
    } catch (const std::bad_alloc&) {
        // None of the part is answered: the failure is its first line's.
        block.output.clear();
        block.outOfMemory = true;
        return;
    }
    block.answeredTo = at;
    block.lines = lines;
    block.rest = rest;
}

void ParallelBatch::WriteAnswered(std::unique_lock<std::mutex>& lock)
{
    writing_ = true;
    while (!underWay_.empty() && underWay_.front()->state == Block::State::kAnswered) {
        Block& block = *underWay_.front();
        block.state = Block::State::kWriting;
        const bool write = !StoppedLocked() && !block.outOfMemory;
        lock.unlock();
        int error = 0;
        if (write) {
            error = block.output.empty() ? 0 : out_.Write(block.output);
            if (error == 0 && !block.rest.echo.empty()) {
                error = format_.WriteEcho(out_, echoScratch_, block.rest.echo);
            }
            if (error == 0 && !block.rest.after.empty()) {
                error = out_.Write(block.rest.after);
            }
        }
        lock.lock();
        if (!StoppedLocked()) {
            if (error != 0) {
                writeError_ = error;
            } else if (block.outOfMemory) {
                outOfMemory_ = true;
            } else {
                written_ += block.lines;
            }
            if (StoppedLocked()) {
                stop_.Raise();
                progress_.notify_all();
            }
        }
        block.output.clear();
        block.rest = {};
        block.lines = 0;
        if (!StoppedLocked() && block.answeredTo < block.input.Size()) {
            // The next part of the same block, still first in turn: this
            // worker claims it next.
            block.state = Block::State::kWaiting;
            firstWaiting_ = 0;
            break;
        }
        std::unique_ptr<Block> done = std::move(underWay_.front());
        underWay_.pop_front();
        firstWaiting_ = firstWaiting_ == 0 ? 0 : firstWaiting_ - 1;
        heldBytes_ -= Cost(done->input.Size());
        done->input.Clear();
        done->startsInput = false;
        done->state = Block::State::kWaiting;
        done->answeredTo = 0;
        done->outOfMemory = false;
        spare_.push_back(std::move(done));
        progress_.notify_all();
    }
    writing_ = false;
}

}  // namespace callcost
