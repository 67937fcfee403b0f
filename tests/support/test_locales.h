// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include <filesystem>
#include <string>

namespace callcost::test {

// Locales compiled with the host's localedef into a folder of the tests'
// own, to be named with LOCPATH, so that no system-wide locale needs to be
// installed. Each is compiled once and then reused by later runs.
//
// Known names: "ru_RU.UTF-8", "ps_AF.UTF-8" (separator U+066B), and locales
// made for the tests whose separator is the digit 5 ("x_DIGIT.UTF-8"), a
// newline ("x_NEWLINE.UTF-8"), or U+00B7, two bytes in UTF-8
// ("x_MIDDOT.UTF-8") and one in ISO-8859-1 ("x_MIDDOT.ISO-8859-1"), and
// UTF-8 ones whose separator would end, reorder or join a line:
// "x_LINE_SEPARATOR" (U+2028), "x_PARAGRAPH_SEPARATOR" (U+2029),
// "x_RIGHT_TO_LEFT_OVERRIDE" (U+202E), "x_ZERO_WIDTH_SPACE" (U+200B),
// "x_BYTE_ORDER_MARK" (U+FEFF), "x_COMBINING_ACUTE" (U+0301),
// "x_SPACING_MARK" (U+0903) and "x_ENCLOSING_CIRCLE" (U+20DD), each with
// ".UTF-8". Throws std::runtime_error when localedef fails.
std::filesystem::path TestLocaleFolder(const std::string& name);

}  // namespace callcost::test
