// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include "cli/byte_stream.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace callcost::test {

// Gives a text in reads of the sizes that `pieceSize` picks, one after
// another, and fails with `error` instead of giving the byte at
// `failAt`.
class MemorySource : public ByteSource {
public:
    explicit MemorySource(std::string text, std::function<std::size_t(std::size_t)> pieceSize = {},
                          std::size_t failAt = std::string::npos, int error = EIO)
        : text_(std::move(text)), pieceSize_(std::move(pieceSize)), failAt_(failAt), error_(error)
    {
    }

    ReadResult Read(std::span<char> into) override
    {
        if (position_ == failAt_) {
            return {0, error_};
        }
        std::size_t count = std::min(into.size(), text_.size() - position_);
        if (pieceSize_) {
            count = std::min(count, std::max<std::size_t>(1, pieceSize_(reads_++)));
        }
        if (failAt_ > position_) {
            count = std::min(count, failAt_ - position_);
        }
        std::copy_n(text_.data() + position_, count, into.data());
        position_ += count;
        return {count, 0};
    }

    // How many bytes have been given.
    std::size_t Consumed() const { return position_; }

private:
    std::string text_;
    std::function<std::size_t(std::size_t)> pieceSize_;
    std::size_t failAt_;
    int error_;
    std::size_t position_ = 0;
    std::size_t reads_ = 0;
};

// Keeps what is written, and fails with `error` once `room` bytes are
// taken, keeping the part of the failing write that still fitted, as a
// full disk does.
class MemorySink : public ByteSink {
public:
    explicit MemorySink(std::size_t room = std::string::npos, int error = ENOSPC) : room_(room), error_(error) {}

    int Write(std::string_view bytes) override
    {
        ++writes_;
        const std::size_t fits = std::min(bytes.size(), room_ - std::min(room_, written_.size()));
        written_.append(bytes.substr(0, fits));
        return fits == bytes.size() ? 0 : error_;
    }

    const std::string& Written() const { return written_; }
    std::size_t Writes() const { return writes_; }

private:
    std::size_t room_;
    int error_;
    std::string written_;
    std::size_t writes_ = 0;
};

// Gives its pieces one read each, as a person typing at a terminal would,
// and before each read but the first asks `answered` whether every line
// given so far has its answer, as that person waits to see it.
class Conversation : public ByteSource {
public:
    Conversation(std::vector<std::string> pieces, std::function<bool(std::size_t lines)> answered)
        : pieces_(std::move(pieces)), answered_(std::move(answered))
    {
    }

    ReadResult Read(std::span<char> into) override
    {
        EXPECT_TRUE(answered_(completeLines_)) << "an answer waited for more input";
        if (next_ == pieces_.size()) {
            return {};
        }
        const std::string& piece = pieces_[next_++];
        completeLines_ += static_cast<std::size_t>(std::count(piece.begin(), piece.end(), '\n'));
        std::copy(piece.begin(), piece.end(), into.begin());
        return {piece.size(), 0};
    }

private:
    std::vector<std::string> pieces_;
    std::function<bool(std::size_t lines)> answered_;
    std::size_t next_ = 0;
    std::size_t completeLines_ = 0;
};

}  // namespace callcost::test
