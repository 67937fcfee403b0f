// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "ui/win32/tlabel.h"

#include "ui/win32/accessibility.h"
#include "ui/win32/dpi.h"
#include "ui/win32/tapplication.h"
#include "ui/win32/tform.h"
#include "ui/win32/wide_text.h"

namespace {

// A control's device context with its font selected, given back on every path.
class ControlCanvas {
public:
    explicit ControlCanvas(HWND control)
        : control_(control),
          canvas_(GetDC(control)),
          previous_(SelectObject(canvas_, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0))))
    {
    }
    ~ControlCanvas()
    {
        SelectObject(canvas_, previous_);
        ReleaseDC(control_, canvas_);
    }
    ControlCanvas(const ControlCanvas&) = delete;
    ControlCanvas& operator=(const ControlCanvas&) = delete;

    HDC Handle() const { return canvas_; }

private:
    HWND control_;
    HDC canvas_;
    HGDIOBJ previous_;
};

}  // namespace

TLabel::TLabel(TForm& form, const callcost::design::ControlDesign& design, int id) : TControl(form, design)
{
    const std::wstring caption = WideFromUtf8(design.text);
    if (design.selectable) {
        CreateHandle(L"EDIT", ES_LEFT | ES_READONLY, 0, caption, id);
    } else {
        CreateHandle(L"STATIC", SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0, caption, id);
    }
    if (design.announced) {
        Application()->Accessibility().MakeLiveRegion(Handle());
    }
}

std::wstring TLabel::Caption() const
{
    std::wstring caption(static_cast<std::size_t>(GetWindowTextLengthW(Handle())) + 1, L'\0');
    caption.resize(
        static_cast<std::size_t>(GetWindowTextW(Handle(), caption.data(), static_cast<int>(caption.size()))));
    return caption;
}

void TLabel::SetCaption(const std::wstring& caption)
{
    SetWindowTextW(Handle(), caption.c_str());
    Form().ControlResized();
    if (Design().announced) {
        Application()->Accessibility().SetName(Handle(), caption);
        AnnounceLiveRegion(Handle());
    }
}

void TLabel::SetUtf8Caption(std::string_view caption)
{
    SetCaption(WideFromUtf8(caption));
}

RECT TLabel::PlaceAt(UINT dpi) const
{
    const SIZE size = TextSize();
    const int left = Scaled(Design().bounds.left, dpi);
    const int top = Scaled(Design().bounds.top, dpi);
    return {left, top, left + size.cx, top + size.cy};
}

// The edit control's own margins would move the text off the label's place.
void TLabel::SetFont(HFONT font)
{
    TControl::SetFont(font);
    if (Design().selectable) {
        SendMessageW(Handle(), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(0, 0));
    }
}

// An empty caption is as wide as a space.
SIZE TLabel::TextSize() const
{
    std::wstring text = Caption();
    if (text.empty()) {
        text = L" ";
    }
    const ControlCanvas canvas(Handle());
    SIZE size{};
    GetTextExtentPoint32W(canvas.Handle(), text.data(), static_cast<int>(text.size()), &size);
    TEXTMETRICW metrics{};
    GetTextMetricsW(canvas.Handle(), &metrics);
    size.cy = metrics.tmHeight;
    return size;
}
