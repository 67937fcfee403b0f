// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "ui/win32/error_box.h"

#include "ui/core/error_box_text.h"
#include "ui/win32/wide_text.h"

#include <algorithm>
#include <vector>

namespace {

// A text line may be half the screen wide, and the box a few lines high.
constexpr int kMostLines = 6;
constexpr wchar_t kEllipsis[] = L"\u2026";

// The message font of the box, on a screen of the window's resolution,
// measuring text until it is destroyed.
class MessageFontMeasure {
public:
    explicit MessageFontMeasure(HWND window) : screen_(GetDC(nullptr))
    {
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        const UINT dpi = window != nullptr ? GetDpiForWindow(window) : GetDpiForSystem();
        SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi);
        font_ = CreateFontIndirectW(&metrics.lfMessageFont);
        previous_ = SelectObject(screen_, font_);
    }
    ~MessageFontMeasure()
    {
        SelectObject(screen_, previous_);
        DeleteObject(font_);
        ReleaseDC(nullptr, screen_);
    }
    MessageFontMeasure(const MessageFontMeasure&) = delete;
    MessageFontMeasure& operator=(const MessageFontMeasure&) = delete;

    // The width of the text's first n characters, for every n from 1 on.
    std::vector<int> Advances(std::wstring_view text) const
    {
        std::vector<int> advances(text.size());
        SIZE total{};
        GetTextExtentExPointW(screen_, text.data(), static_cast<int>(text.size()), 0, nullptr, advances.data(), &total);
        return advances;
    }
    int Width(std::wstring_view text) const { return text.empty() ? 0 : Advances(text).back(); }

private:
    HDC screen_;
    HFONT font_ = nullptr;
    HGDIOBJ previous_ = nullptr;
};

bool IsTrailingSurrogate(wchar_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The text shortened in its middle, its start and its end kept, to at
// most `widest` pixels; a character of two code units is kept whole.
std::wstring ElidedInMiddle(const std::wstring& text, const MessageFontMeasure& measure, int widest)
{
    const std::vector<int> advances = measure.Advances(text);
    if (advances.empty() || advances.back() <= widest) {
        return text;
    }
    const int half = std::max(widest - measure.Width(kEllipsis), 0) / 2;
    std::size_t head = 0;
    while (head < text.size() && advances[head] <= half) {
        ++head;
    }
    const auto widthFrom = [&advances](std::size_t from) {
        return from == 0 ? advances.back() : advances.back() - advances[from - 1];
    };
    std::size_t tail = text.size();
    while (tail > head && widthFrom(tail - 1) <= half) {
        --tail;
    }
    if (head > 0 && head < text.size() && IsTrailingSurrogate(text[head])) {
        --head;
    }
    if (tail < text.size() && IsTrailingSurrogate(text[tail])) {
        ++tail;
    }
    return text.substr(0, head) + kEllipsis + text.substr(tail);
}

int WidestTextLine(HWND window)
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    return (monitor.rcWork.right - monitor.rcWork.left) / 2;
}

// The box wraps its text between words; a word wider than a line could not
// wrap, so it is shortened in its middle. Then the whole text is shortened
// in its middle to a few lines, which keeps its start and its end.
std::wstring FittedText(const std::wstring& text, HWND window)
{
    const MessageFontMeasure measure(window);
    const int widest = WidestTextLine(window);
    std::wstring fitted;
    std::size_t start = 0;
    for (;;) {
        const std::size_t space = text.find(L' ', start);
        fitted += ElidedInMiddle(text.substr(start, space - start), measure, widest);
        if (space == std::wstring::npos) {
            break;
        }
        fitted += L' ';
        start = space + 1;
    }
    return ElidedInMiddle(fitted, measure, widest * kMostLines);
}

}  // namespace

void ShowErrorBox(HWND window, const std::wstring& caption, std::string_view utf8Text)
{
    const HWND focused = GetFocus();
    const std::wstring fitted = FittedText(WideFromUtf8(utf8Text), window);
    const std::wstring shown = WideFromUtf8(callcost::WithQuotationIsolated(Utf8FromWide(fitted)));
    MessageBoxW(window, shown.c_str(), caption.c_str(), MB_OK | MB_ICONSTOP | MB_APPLMODAL);
    if (focused != nullptr && IsWindow(focused) && GetFocus() != focused) {
        SetFocus(focused);
    }
}
