// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include "cli/byte_stream.h"

#include <memory>

namespace callcost {

// What the batch reads an open input through: its bytes as they come from
// a file, a pipe or a terminal. A Windows console gives the characters
// typed, in UTF-8 whatever its code page, and ends at a line that begins
// with Ctrl-Z, as the system's own programs take it.
std::unique_ptr<ByteSource> InputSource(int fd);

}  // namespace callcost
