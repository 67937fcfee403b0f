// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "ui/win32/application_title.h"

#include "ui/core/application_title_parts.h"
#include "ui/win32/wide_text.h"

#include <windows.h>

namespace {

std::wstring ExecutablePath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::wstring LowerCase(const std::wstring& text)
{
    if (text.empty()) {
        return text;
    }
    const int length = static_cast<int>(text.size());
    const int lowerLength =
        LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_LOWERCASE, text.c_str(), length, nullptr, 0, nullptr, nullptr, 0);
    std::wstring lower(static_cast<std::size_t>(lowerLength), L'\0');
    LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_LOWERCASE, text.c_str(), length, lower.data(), lowerLength, nullptr,
                  nullptr, 0);
    return lower;
}

}  // namespace

std::wstring ApplicationTitle()
{
    const std::string path = Utf8FromWide(ExecutablePath());
    const callcost::ApplicationTitleParts parts = callcost::SplitApplicationTitle(path, "\\/");
    return WideFromUtf8(parts.first) + LowerCase(WideFromUtf8(parts.rest));
}
