// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "cli/open_for_reading.h"

#include <fcntl.h>

namespace callcost {

int OpenForReading(const std::string& name) { return ::open(name.c_str(), O_RDONLY | O_CLOEXEC); }

}  // namespace callcost
