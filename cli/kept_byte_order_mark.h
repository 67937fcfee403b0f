// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include "cli/byte_stream.h"

#include <memory>

namespace callcost {

// Reads `source` as a piece of a file that does not begin it, so that its
// lines are answered as they are within the whole file: the batch drops one
// byte-order mark at the start of each input, and this source gives one
// mark more before the piece's first byte for it to drop, so that a first
// line beginning with a mark keeps it. An empty piece stays empty.
std::unique_ptr<ByteSource> KeepingByteOrderMark(std::unique_ptr<ByteSource> source);

}  // namespace callcost
