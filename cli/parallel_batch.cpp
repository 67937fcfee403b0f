// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "parallel_batch.h"

#include "answer_writer.h"

#include <algorithm>
#include <exception>
#include <new>
#include <string_view>

#if defined(__linux__)
#include <sched.h>
#endif

namespace callcost {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// For each worker: a block being answered, one waiting to be, and one
// answered and waiting for its turn to be written; however many workers
// there are, no more than kMostBlocks in all, so that the blocks take some
// hundred megabytes at most besides the longest lines.
constexpr std::size_t kBlocksPerWorker = 3;
constexpr std::size_t kMostBlocks = 96;

// A block's answers to a longer line are not kept for the next block.
constexpr std::size_t kKeptOutputCapacity = std::size_t{8} << 20;

// A block's answers, kept in memory until the writer's turn.
class StringSink : public ByteSink {
public:
    explicit StringSink(std::string& text) : text_(text) {}
    int Write(std::string_view bytes) override
    {
        text_.append(bytes);
        return 0;
    }

private:
    std::string& text_;
};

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
    : out_(out), separator_(separator), terminalSafeEcho_(terminalSafeEcho), chunk_(kReadSize)
{
    threads_.reserve(std::size_t{workers} + 1);
    // Every block there is: those under way, the one being written, and the
    // reader's two.
    spare_.reserve(std::min(kBlocksPerWorker * workers, kMostBlocks) + 3);
    // As many as the system will start; without the writer or any worker
    // nothing can be answered.
    try {
        threads_.emplace_back([this] { WriteInOrder(); });
        for (unsigned i = 0; i < workers; ++i) {
            threads_.emplace_back([this] { Work(); });
        }
    } catch (const std::exception&) {
    }
    const std::size_t started = threads_.empty() ? 0 : threads_.size() - 1;
    started_ = started != 0;
    mostUnderWay_ = std::min(kBlocksPerWorker * started, kMostBlocks);
}

ParallelBatch::~ParallelBatch()
{
    {
        const std::lock_guard lock(mutex_);
        shutdown_ = true;
    }
    workToDo_.notify_all();
    frontAnswered_.notify_all();
    for (std::thread& thread : threads_) {
        thread.join();
    }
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
        Drain();
        const std::lock_guard lock(mutex_);
        return writeError_ != 0 ? Stopped() : InputEnd{InputEnd::Kind::kOutOfMemory, 0, written_ + 1};
    }
}

InputEnd ParallelBatch::Read(ByteSource& in)
{
    const auto outOfMemory = [this] {
        Drain();
        const std::lock_guard lock(mutex_);
        return writeError_ != 0 ? Stopped() : InputEnd{InputEnd::Kind::kOutOfMemory, 0, written_ + 1};
    };
    std::unique_ptr<Block> current = NewBlock();
    current->startsInput = true;
    for (;;) {
        {
            const std::lock_guard lock(mutex_);
            if (writeError_ != 0 || outOfMemory_) {
                break;
            }
        }
        const ReadResult got = in.Read(chunk_);
        if (got.error != 0) {
            Drain();
            const std::lock_guard lock(mutex_);
            return writeError_ != 0 || outOfMemory_ ? Stopped()
                                                    : InputEnd{InputEnd::Kind::kReadFailed, got.error, written_ + 1};
        }
        if (got.count == 0) {
            if (!current->input.Empty()) {
                Enqueue(std::move(current));
            }
            break;
        }
        const std::string_view bytes(chunk_.data(), got.count);
        const std::size_t lastNewline = bytes.rfind('\n');
        if (lastNewline == std::string_view::npos) {
            if (!current->input.Append(bytes)) {
                return outOfMemory();
            }
            continue;
        }
        std::unique_ptr<Block> next = NewBlock();
        if (!current->input.Append(bytes.substr(0, lastNewline + 1)) ||
            !next->input.Append(bytes.substr(lastNewline + 1))) {
            return outOfMemory();
        }
        Enqueue(std::move(current));
        current = std::move(next);
    }
    Drain();
    const std::lock_guard lock(mutex_);
    return Stopped();
}

InputEnd ParallelBatch::Stopped() const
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
    return std::make_unique<Block>();
}

void ParallelBatch::Enqueue(std::unique_ptr<Block> block)
{
    std::unique_lock lock(mutex_);
    progress_.wait(lock, [this] { return underWay_.size() < mostUnderWay_ || writeError_ != 0 || outOfMemory_; });
    if (writeError_ != 0 || outOfMemory_) {
        return;  // the run has stopped: nothing more is answered
    }
    underWay_.push_back(std::move(block));
    workToDo_.notify_one();
}

void ParallelBatch::Drain()
{
    std::unique_lock lock(mutex_);
    progress_.wait(lock, [this] { return underWay_.empty() && !writing_; });
}

void ParallelBatch::Work()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        workToDo_.wait(lock, [this] { return shutdown_ || firstUnclaimed_ < underWay_.size(); });
        if (shutdown_) {
            return;
        }
        Block& block = *underWay_[firstUnclaimed_++];
        const bool stopped = writeError_ != 0 || outOfMemory_;
        lock.unlock();
        if (!stopped) {
            Answer(block);
        }
        lock.lock();
        block.answered = true;
        if (&block == underWay_.front().get()) {
            frontAnswered_.notify_one();
        }
    }
}

void ParallelBatch::Answer(Block& block) const
{
    try {
        StringSink sink(block.output);
        AnswerWriter writer(sink, separator_, terminalSafeEcho_);
        std::string_view rest = block.input.View();
        while (!rest.empty()) {
            const std::size_t newline = rest.find('\n');
            std::string_view line = rest.substr(0, newline);
            if (block.startsInput && block.lines == 0 && line.starts_with(kByteOrderMark)) {
                line.remove_prefix(kByteOrderMark.size());
            }
            writer.Answer(line);
            ++block.lines;
            rest.remove_prefix(newline == std::string_view::npos ? rest.size() : newline + 1);
        }
        writer.Flush();
    } catch (const std::bad_alloc&) {
        // None of the block is answered: the failure is its first line's.
        block.output.clear();
        block.lines = 0;
        block.outOfMemory = true;
    }
}

void ParallelBatch::WriteInOrder()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        frontAnswered_.wait(lock, [this] { return shutdown_ || (!underWay_.empty() && underWay_.front()->answered); });
        if (shutdown_) {
            return;
        }
        std::unique_ptr<Block> block = std::move(underWay_.front());
        underWay_.pop_front();
        --firstUnclaimed_;
        writing_ = true;
        const bool write = writeError_ == 0 && !outOfMemory_;
        lock.unlock();
        const int error = write && !block->output.empty() ? out_.Write(block->output) : 0;
        lock.lock();
        writing_ = false;
        if (write) {
            written_ += block->lines;
            if (error != 0) {
                writeError_ = error;
            } else if (block->outOfMemory) {
                outOfMemory_ = true;
            }
        }
        block->input.Clear();
        block->output.clear();
        if (block->output.capacity() > kKeptOutputCapacity) {
            std::string().swap(block->output);
        }
        block->startsInput = false;
        block->answered = false;
        block->lines = 0;
        block->outOfMemory = false;
        spare_.push_back(std::move(block));
        progress_.notify_all();
    }
}

}  // namespace callcost
