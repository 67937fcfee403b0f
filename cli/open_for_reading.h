// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include <string>

namespace callcost {

// Opens the file of a UTF-8 name for reading its bytes as they are: its
// descriptor, or -1 with errno set.
int OpenForReading(const std::string& name);

}  // namespace callcost
