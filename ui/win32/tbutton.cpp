// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "ui/win32/tbutton.h"

#include "ui/win32/event_dispatch.h"
#include "ui/win32/tform.h"
#include "ui/win32/wide_text.h"

namespace {

bool IsPressedAlone(WPARAM key)
{
    return key == VK_RETURN && GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0;
}

// +1 forward, -1 backward along the tab order, 0 for other keys.
int FocusStep(WPARAM key)
{
    switch (key) {
    case VK_RIGHT:
    case VK_DOWN:
        return 1;
    case VK_LEFT:
    case VK_UP:
        return -1;
    default:
        return 0;
    }
}

bool IsKeyDown(const MSG* message, WPARAM key)
{
    return message != nullptr && message->message == WM_KEYDOWN && message->wParam == key;
}

}  // namespace

TButton::TButton(TForm& form, const callcost::design::ControlDesign& design, int id) : TControl(form, design)
{
    CreateHandle(L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0, WideFromUtf8(design.text), id);
}

void TButton::Click()
{
    if (onClick_) {
        DispatchEvent([this] { onClick_(this); });
    }
}

// A click with the mouse or Space; the second click of a double click is
// a click too.
void TButton::Notified(WORD code)
{
    if (code == BN_CLICKED) {
        Click();
    }
}

// The dialog manager, which handles Tab, would take Enter and the arrows
// for itself: the button asks for them.
std::optional<LRESULT> TButton::Message(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETDLGCODE: {
        LRESULT code = DefaultMessage(message, wParam, lParam) | DLGC_WANTARROWS;
        if (IsKeyDown(reinterpret_cast<const MSG*>(lParam), VK_RETURN)) {
            code |= DLGC_WANTMESSAGE;
        }
        return code;
    }
    case WM_KEYDOWN:
        if (wParam == VK_RETURN) {
            if (IsPressedAlone(wParam)) {
                Click();
            }
            return 0;
        }
        if (const int step = FocusStep(wParam); step != 0) {
            Form().FocusNextControl(Handle(), step > 0);
            return 0;
        }
        break;
    default:
        break;
    }
    return std::nullopt;
}
