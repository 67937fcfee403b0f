// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "cli/line_buffer.h"

#include "cli/transfer_sizes.h"

#include <cstdlib>
#include <cstring>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace callcost {
namespace {

// Kept between lines; a longer buffer is given back once its line is done.
constexpr std::size_t kKeptCapacity = 1 << 20;

// The first room holds one read; then capacity grows by half each time:
// untouched pages cost nothing where pages are remapped, and elsewhere half
// keeps the copy that a move makes within about 1.5 times the line.
std::size_t GrownCapacity(std::size_t capacity, std::size_t needed)
{
    std::size_t grown = capacity < kReadSize ? kReadSize : capacity + capacity / 2;
    return grown < needed ? needed : grown;
}

#if defined(__linux__)

char* Reallocate(char* data, std::size_t oldCapacity, std::size_t newCapacity)
{
    void* moved = data == nullptr
                      ? ::mmap(nullptr, newCapacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                      : ::mremap(data, oldCapacity, newCapacity, MREMAP_MAYMOVE);
    return moved == MAP_FAILED ? nullptr : static_cast<char*>(moved);
}

void Free(char* data, std::size_t capacity) { ::munmap(data, capacity); }

#else

char* Reallocate(char* data, std::size_t, std::size_t newCapacity)
{
    return static_cast<char*>(std::realloc(data, newCapacity));
}

void Free(char* data, std::size_t) { std::free(data); }

#endif

}  // namespace

LineBuffer::~LineBuffer() { Release(); }

bool LineBuffer::Append(std::string_view bytes)
{
    if (bytes.empty()) {
        return true;
    }
    if (bytes.size() > capacity_ - size_ && !Grow(size_ + bytes.size())) {
        return false;
    }
    std::memcpy(data_ + size_, bytes.data(), bytes.size());
    size_ += bytes.size();
    return true;
}

std::span<char> LineBuffer::Room(std::size_t least)
{
    if (least > capacity_ - size_ && !Grow(size_ + least)) {
        return {};
    }
    return {data_ + size_, capacity_ - size_};
}

void LineBuffer::Clear()
{
    size_ = 0;
    if (capacity_ > kKeptCapacity) {
        Release();
    }
}

bool LineBuffer::Grow(std::size_t needed)
{
    if (needed < size_) {
        return false;  // the length itself overflowed
    }
    const std::size_t capacity = GrownCapacity(capacity_, needed);
    char* grown = Reallocate(data_, capacity_, capacity);
    if (grown == nullptr) {
        return false;
    }
    data_ = grown;
    capacity_ = capacity;
    return true;
}

void LineBuffer::Release()
{
    if (data_ != nullptr) {
        Free(data_, capacity_);
    }
    data_ = nullptr;
    capacity_ = 0;
}

}  // namespace callcost
