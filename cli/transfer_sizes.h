// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include <cstddef>

namespace callcost {

// How much the batch moves at a time, on one thread and on several alike.

// The most one read of an input asks for; a line buffer's first room
// holds one such read.
inline constexpr std::size_t kReadSize = std::size_t{1} << 16;

// About as much as one write of answers gives the output: answers are
// gathered up to this, and a longer text that an answer repeats is written
// from where it stands, in pieces of this size.
inline constexpr std::size_t kWriteSize = std::size_t{1} << 16;

}  // namespace callcost
