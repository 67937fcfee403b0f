// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace callcost {

// Appends the text so that a terminal shows it and does nothing else: the
// bytes that would control it (C0 controls but tab, DEL, C1 controls) and
// bytes that are not UTF-8 are written visibly as \xHH, the characters that
// would end, reorder or join the line (IsFormatOrMark) as \u{HHHH} with
// their code point, everything else as it is. Takes about `budget` bytes of
// the text, never splitting a character, and returns how many it took, so
// that a long text can be written a piece at a time.
std::size_t AppendTerminalSafe(std::string& out, std::string_view text, std::size_t budget);

// The most bytes a text's byte becomes: \xHH. A character written by its
// code point takes no more (\u{2028} for three bytes, \u{e0001} for four).
inline constexpr std::size_t kMostTerminalSafeGrowth = 4;

// The whole text made terminal-safe.
std::string TerminalSafe(std::string_view text);

}  // namespace callcost
