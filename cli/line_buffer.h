// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace callcost {

// The start of a line that crosses reads, kept until its end arrives. It
// grows without copying where the system can remap pages (Linux), and
// never holds a second copy of what it keeps, so that a line of any length
// costs little more than its own size. Growing may fail for want of
// memory; the bytes kept so far then stay as they are.
class LineBuffer {
public:
    LineBuffer() = default;
    ~LineBuffer();
    LineBuffer(const LineBuffer&) = delete;
    LineBuffer& operator=(const LineBuffer&) = delete;

    // Appends the bytes; false when memory ran out.
    [[nodiscard]] bool Append(std::string_view bytes);
    // Room for at least `least` more bytes after those kept, all the room
    // there is, to be read into and then kept with Commit; empty when
    // memory ran out.
    [[nodiscard]] std::span<char> Room(std::size_t least);
    // Keeps the first `count` bytes of the room.
    void Commit(std::size_t count) { size_ += count; }
    // Keeps only the first `size` bytes.
    void Truncate(std::size_t size) { size_ = size < size_ ? size : size_; }
    std::string_view View() const { return {data_, size_}; }
    std::size_t Size() const { return size_; }
    bool Empty() const { return size_ == 0; }
    // Forgets the bytes, and gives back the memory of a long line.
    void Clear();

private:
    bool Grow(std::size_t needed);
    void Release();

    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace callcost
