// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include "cli/byte_stream.h"

#include <string_view>

namespace callcost {

// Standard output or error, where the console companion writes its
// answers and messages. Into a pipe or a file the bytes go as they are; a
// Windows console is given the characters they encode, so that it shows
// them whatever its code page.
class StandardSink : public ByteSink {
public:
    explicit StandardSink(int fd);
    int Write(std::string_view bytes) override;

    // Whether it is a terminal or a console, whose control sequences
    // echoed text must not reach.
    bool Terminal() const { return terminal_; }

private:
    int fd_;
    bool terminal_;
};

}  // namespace callcost
