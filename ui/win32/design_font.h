// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// The face the form's font is drawn in on this system: the designed family
// where it is installed as an outline font that has every character of
// `texts`, otherwise "MS Shell Dlg", the system's dialog font. Windows
// keeps the designed "MS Sans Serif" as a bitmap font only, in a few
// sizes and one code page, and maps "MS Shell Dlg" to its outline twin
// "Microsoft Sans Serif" (a language's own font where Windows is set up
// for one that needs it); wine has an outline "MS Sans Serif" of its own.
std::wstring DesignFontFace(std::string_view designedFamily, std::wstring_view texts);

// The form's font at `dpi`, its own until destroyed: `pointSize` points,
// that is, pixels at 96 pixels per inch scaled to the screen.
class TFont {
public:
    TFont(const std::wstring& face, int pointSize, UINT dpi);
    ~TFont();
    TFont(const TFont&) = delete;
    TFont& operator=(const TFont&) = delete;

    HFONT Handle() const { return handle_; }

private:
    HFONT handle_;
};
