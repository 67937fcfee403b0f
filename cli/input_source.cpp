// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "cli/input_source.h"

namespace callcost {

std::unique_ptr<ByteSource> InputSource(int fd) { return std::make_unique<FdSource>(fd); }

}  // namespace callcost
