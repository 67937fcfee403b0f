// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include <string>
#include <string_view>

// The system's texts are UTF-16, the calculation's UTF-8. A sequence that
// is not valid in its encoding becomes U+FFFD.
std::wstring WideFromUtf8(std::string_view utf8);
std::string Utf8FromWide(std::wstring_view wide);
