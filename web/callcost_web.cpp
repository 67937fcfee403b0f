// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// The calculation as the page calls it. Texts cross as UTF-8 bytes: the
// page writes them one after another into the input buffer, calls, and
// reads the answer from the output buffer. Bytes go through as they are,
// invalid UTF-8 included.

#include "call_cost.h"
#include "decimal_separator.h"
#include "exceptions.h"
#include "failure_text.h"
#include "utf8.h"

#include <emscripten/emscripten.h>

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

namespace {

std::string input;
std::string output;

}  // namespace

extern "C" {

// Room for `size` bytes of input; the pointer holds until the next call.
EMSCRIPTEN_KEEPALIVE char* callcost_input(std::size_t size)
{
    input.resize(size);
    return input.data();
}

EMSCRIPTEN_KEEPALIVE const char* callcost_output() { return output.data(); }

EMSCRIPTEN_KEEPALIVE std::size_t callcost_output_size() { return output.size(); }

// The click on the input's duration text, day text and separator, in this
// order and of these sizes. The output is the result line and 0 is
// returned, or it is the text the error box shows and 1 is returned. A
// separator that is not one usable character counts as ".".
EMSCRIPTEN_KEEPALIVE int callcost_click(std::size_t durationSize, std::size_t daySize, std::size_t separatorSize)
{
    const std::string_view all(input);
    const std::string_view duration = all.substr(0, durationSize);
    const std::string_view day = all.substr(durationSize, daySize);
    const std::string_view separator = all.substr(durationSize + daySize, separatorSize);
    try {
        output = callcost::CostResultLine(duration, day, callcost::DecimalSeparatorFromSetting(separator));
        return 0;
    } catch (const callcost::Exception& failure) {
        output = callcost::FailureText(failure.Message());
        return 1;
    } catch (const std::exception& failure) {
        // Out of memory, say: shown in the box as the window shows it.
        output = callcost::FailureText(failure.what());
        return 1;
    }
}

// The separator that a regional setting of `size` input bytes names, as
// the output's UTF-8 bytes.
EMSCRIPTEN_KEEPALIVE void callcost_separator_from_setting(std::size_t size)
{
    const callcost::DecimalSeparator separator =
        callcost::DecimalSeparatorFromSetting(std::string_view(input).substr(0, size));
    output = callcost::EncodeUtf8(separator).View();
}

}  // extern "C"
