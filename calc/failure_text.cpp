// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "calc/failure_text.h"

#include "calc/exceptions.h"

namespace callcost {

std::string FailureText(std::string_view message)
{
    std::string text;
    text.reserve(message.size() + 1);  // a period added to a long message copies nothing again
    text.append(message);
    // Byte order is code point order in UTF-8, so the last byte decides.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') {
        text += '.';
    }
    return text;
}

std::string FailureText(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const Exception& error) {
        return FailureText(error.Message());
    } catch (const std::exception& error) {
        return FailureText(error.what());
    } catch (...) {
        return FailureText("Unknown exception");
    }
}

}  // namespace callcost
