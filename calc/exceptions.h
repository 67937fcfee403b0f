// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include <exception>
#include <string>
#include <utility>

namespace callcost {

// The failures of the calculation. The message is the text the user is
// shown, without the final period that the error box adds. It names what
// the user typed, which may hold any byte, NUL included, so it is kept as a
// whole string; what() stops at the first NUL.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}

    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// A text that is not a number of the kind asked for.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A value too large for a double.
class EOverflow : public Exception {
public:
    using Exception::Exception;
};

}  // namespace callcost
