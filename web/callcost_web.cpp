// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// The calculation as the page calls it. Texts cross as UTF-8 bytes: the
// page asks for room, writes them one after another into the input
// buffer, calls, reads the answer and gives the room back. Bytes go
// through as they are, invalid UTF-8 included. No exception leaves here:
// every failure, a failure to allocate included, is answered with the text
// the window's error box shows for it.

#include "calc/call_cost.h"
#include "calc/decimal_separator.h"
#include "calc/failure_text.h"
#include "calc/utf8.h"

#include <emscripten/emscripten.h>

#include <malloc.h>

#include <cstddef>
#include <exception>
#include <new>
#include <string>
#include <string_view>

namespace {

// Room kept from one click to the next, so that typing allocates nothing;
// a longer text's room is given back once it is answered.
constexpr std::size_t kStandingRoom = 64 * 1024;
// The input's room beyond its texts: more than an error text adds to the
// text it names, so that the answer fits where the input was once that is
// given back, and a long text's failure needs twice its size, not three
// times.
constexpr std::size_t kRoomForTheMessage = 64;

std::string input;
std::string output;
// The answer the page reads: the output, or the fixed text below.
std::string_view answer;

// Made while memory is plentiful, for when the answer itself cannot be.
const std::string outOfMemoryText = callcost::FailureText(std::make_exception_ptr(std::bad_alloc()));

void GiveBackRoom(std::string& buffer)
{
    if (buffer.capacity() > kStandingRoom) {
        std::string().swap(buffer);
    }
}

void ForgetAnswer()
{
    answer = {};
    GiveBackRoom(output);
}

void Answer(std::string text)
{
    output = std::move(text);
    answer = output;
}

// The window's text for a failure; the failure to allocate when even that
// text cannot be had.
void AnswerFailure(const std::exception_ptr& failure) noexcept
{
    try {
        Answer(callcost::FailureText(failure));
    } catch (...) {
        answer = outOfMemoryText;
    }
}

}  // namespace

extern "C" {

// Room for `size` bytes of input; the pointer holds until the next call.
// Null when there is no room, with the answer the window's text for that.
EMSCRIPTEN_KEEPALIVE char* callcost_input(std::size_t size) noexcept
{
    ForgetAnswer();
    try {
        if (size > input.capacity()) {
            // The old text is not kept: making the new room needs no copy of it.
            std::string().swap(input);
        }
        if (size > input.max_size() - kRoomForTheMessage) {
            throw std::bad_alloc();  // more than memory can hold: a failure to allocate like any other
        }
        input.reserve(size + kRoomForTheMessage);
        input.resize(size);
        return input.data();
    } catch (...) {
        AnswerFailure(std::current_exception());
        return nullptr;
    }
}

EMSCRIPTEN_KEEPALIVE const char* callcost_output() noexcept { return answer.data(); }

EMSCRIPTEN_KEEPALIVE std::size_t callcost_output_size() noexcept { return answer.size(); }

// The click on the input's duration text, day text and separator, in this
// order and of these sizes. The answer is the result line and 0 is
// returned, or it is the text the error box shows and 1 is returned. A
// separator that is not one usable character counts as ".".
EMSCRIPTEN_KEEPALIVE int callcost_click(std::size_t durationSize, std::size_t daySize,
                                        std::size_t separatorSize) noexcept
{
    try {
        const std::string_view all(input);
        const std::string_view duration = all.substr(0, durationSize);
        const std::string_view day = all.substr(durationSize, daySize);
        const std::string_view separator = all.substr(durationSize + daySize, separatorSize);
        Answer(callcost::CostResultLine(duration, day, callcost::DecimalSeparatorFromSetting(separator)));
        return 0;
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        // The message holds its own copy of the text it names: the input's
        // room goes back first, for the answer to take.
        input.clear();
        GiveBackRoom(input);
        AnswerFailure(failure);
        return 1;
    }
}

// The separator that a regional setting of `size` input bytes names, as
// the answer's UTF-8 bytes; "." when even that fails.
EMSCRIPTEN_KEEPALIVE void callcost_separator_from_setting(std::size_t size) noexcept
{
    try {
        const callcost::DecimalSeparator separator =
            callcost::DecimalSeparatorFromSetting(std::string_view(input).substr(0, size));
        Answer(std::string(callcost::EncodeUtf8(separator).View()));
    } catch (...) {
        answer = ".";
    }
}

// Gives back the room of a long text and a long answer, once the page has
// read the answer.
EMSCRIPTEN_KEEPALIVE void callcost_release() noexcept
{
    ForgetAnswer();
    input.clear();
    GiveBackRoom(input);
}

// The answer for a failure to allocate outside the module, such as the
// page's own room for the answer's text.
EMSCRIPTEN_KEEPALIVE void callcost_answer_out_of_memory() noexcept { answer = outOfMemoryText; }

// The bytes the module's allocator has handed out and not had back: for
// the tests, which see that a long text's room is given back.
EMSCRIPTEN_KEEPALIVE std::size_t callcost_bytes_held() noexcept
{
    return static_cast<std::size_t>(mallinfo().uordblks);
}

}  // extern "C"
