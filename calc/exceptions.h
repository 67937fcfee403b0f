#pragma once

#include <stdexcept>
#include <string>

namespace callcost {

// The failures of the calculation. The message is the text the user is
// shown, without the final period that the error box adds.
class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    std::string Message() const { return what(); }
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
