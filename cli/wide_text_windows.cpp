// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "cli/wide_text_windows.h"

#include <climits>
#include <windows.h>

namespace callcost {

std::string Utf8FromWide(std::wstring_view wide)
{
    if (wide.empty() || wide.size() > INT_MAX / 3) {
        return {};
    }
    const int length = static_cast<int>(wide.size());
    std::string utf8(wide.size() * 3, '\0');
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, utf8.data(),
                                          static_cast<int>(utf8.size()), nullptr, nullptr);
    utf8.resize(bytes > 0 ? static_cast<std::size_t>(bytes) : 0);
    return utf8;
}

std::optional<std::wstring> WideFromUtf8(std::string_view utf8)
{
    if (utf8.empty()) {
        return std::wstring();
    }
    if (utf8.size() > INT_MAX) {
        return std::nullopt;
    }
    const int length = static_cast<int>(utf8.size());
    std::wstring wide(utf8.size(), L'\0');
    const int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), length, wide.data(), length);
    if (units <= 0) {
        return std::nullopt;
    }
    wide.resize(static_cast<std::size_t>(units));
    return wide;
}

}  // namespace callcost
