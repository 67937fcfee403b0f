// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include <cstddef>
#include <string_view>

namespace callcost {

// How an input is cut into lines, on one thread and on several alike: a
// line ends at each LF, and a last line without one is a line too; one
// UTF-8 byte-order mark at the very start of an input is not part of its
// first line; one CR at a line's end is not part of its text, so that
// CR LF ends a line as LF does. A line's text is DURATION<TAB>DAY.

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The line of `bytes` that starts at `at`, without its LF, and where the
// next one starts: after the LF, or at the end of `bytes` when the line
// has none (`ended` false: the last line, or the start of a longer one).
struct InputLine {
    std::string_view bytes;
    std::size_t next = 0;
    bool ended = false;
};

constexpr InputLine LineAt(std::string_view bytes, std::size_t at)
{
    const std::size_t newline = bytes.find('\n', at);
    if (newline == std::string_view::npos) {
        return {bytes.substr(at), bytes.size(), false};
    }
    return {bytes.substr(at, newline - at), newline + 1, true};
}

// The first line of an input without the byte-order mark before it.
constexpr std::string_view WithoutByteOrderMark(std::string_view firstLine)
{
    return firstLine.starts_with(kByteOrderMark) ? firstLine.substr(kByteOrderMark.size()) : firstLine;
}

// A line's text: the line without one CR at its end.
constexpr std::string_view LineText(std::string_view line)
{
    return line.ends_with('\r') ? line.substr(0, line.size() - 1) : line;
}

// The two fields of a line's text, split at its first tab; without a tab
// the day is empty.
struct LineFields {
    std::string_view duration;
    std::string_view day;
};

constexpr LineFields FieldsOf(std::string_view text)
{
    const std::size_t tab = text.find('\t');
    return {text.substr(0, tab), tab == std::string_view::npos ? std::string_view() : text.substr(tab + 1)};
}

}  // namespace callcost
