// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// batch_fields: the two fields of every line of a batch input, cut as
// callcost-cli --batch cuts them (cli/input_lines.h), for a test that hands
// them to another build of the calculation one line at a time.
//
// Usage: batch_fields < INPUT    writes DURATION LF DAY LF for each line
//
// Neither field can hold an LF, so the output is read two lines at a time.

#include "cli/input_lines.h"
#include "cli/transfer_sizes.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

std::string ReadAll(std::FILE* in)
{
    std::string all;
    char chunk[callcost::kReadSize];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, in)) != 0;) {
        all.append(chunk, got);
    }
    return all;
}

}  // namespace

int main()
{
    const std::string input = ReadAll(stdin);
    std::string out;
    for (std::size_t at = 0; at < input.size();) {
        const callcost::InputLine line = callcost::LineAt(input, at);
        const std::string_view bytes = at == 0 ? callcost::WithoutByteOrderMark(line.bytes) : line.bytes;
        const auto [duration, day] = callcost::FieldsOf(callcost::LineText(bytes));
        out.append(duration).append("\n").append(day).append("\n");
        at = line.next;
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return !std::ferror(stdin) && std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}
