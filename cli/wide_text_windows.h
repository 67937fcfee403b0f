// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace callcost {

// Windows' UTF-16 text in UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf8FromWide(std::wstring_view wide);

// UTF-8 text in Windows' UTF-16, or nothing when it is not UTF-8.
std::optional<std::wstring> WideFromUtf8(std::string_view utf8);

}  // namespace callcost
