// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "ui/win32/design_font.h"

#include "ui/win32/wide_text.h"

#include <stdexcept>
#include <vector>

namespace {

constexpr wchar_t kDialogFontFace[] = L"MS Shell Dlg";
constexpr int kPointsPerInch = 72;

LOGFONTW FontDescription(const std::wstring& face, int pointSize, UINT dpi)
{
    LOGFONTW font{};
    font.lfHeight = -MulDiv(pointSize, static_cast<int>(dpi), kPointsPerInch);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    // Of two fonts of one name, the outline one.
    font.lfOutPrecision = OUT_OUTLINE_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    face.copy(font.lfFaceName, LF_FACESIZE - 1);
    return font;
}

// A screen device context with a font selected, given back on every path.
class ScreenWithFont {
public:
    explicit ScreenWithFont(HFONT font) : screen_(GetDC(nullptr)), previous_(SelectObject(screen_, font)) {}
    ~ScreenWithFont()
    {
        SelectObject(screen_, previous_);
        ReleaseDC(nullptr, screen_);
    }
    ScreenWithFont(const ScreenWithFont&) = delete;
    ScreenWithFont& operator=(const ScreenWithFont&) = delete;

    HDC Handle() const { return screen_; }

private:
    HDC screen_;
    HGDIOBJ previous_;
};

bool IsOutlineFontWithEveryCharacter(const std::wstring& face, std::wstring_view texts)
{
    const TFont font(face, 8, 96);
    const ScreenWithFont screen(font.Handle());
    wchar_t chosen[LF_FACESIZE] = {};
    GetTextFaceW(screen.Handle(), LF_FACESIZE, chosen);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen.Handle(), &metrics);
    if (face != chosen || (metrics.tmPitchAndFamily & TMPF_VECTOR) == 0) {
        return false;
    }
    std::vector<WORD> glyphs(texts.size());
    if (GetGlyphIndicesW(screen.Handle(), texts.data(), static_cast<int>(texts.size()), glyphs.data(),
                         GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR) {
        return false;
    }
    for (const WORD glyph : glyphs) {
        if (glyph == 0xFFFF) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::wstring DesignFontFace(std::string_view designedFamily, std::wstring_view texts)
{
    const std::wstring designed = WideFromUtf8(designedFamily);
    return IsOutlineFontWithEveryCharacter(designed, texts) ? designed : std::wstring(kDialogFontFace);
}

TFont::TFont(const std::wstring& face, int pointSize, UINT dpi)
{
    const LOGFONTW description = FontDescription(face, pointSize, dpi);
    handle_ = CreateFontIndirectW(&description);
    if (handle_ == nullptr) {
        throw std::runtime_error("the form's font cannot be made");
    }
}

TFont::~TFont()
{
    DeleteObject(handle_);
}
