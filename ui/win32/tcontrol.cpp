// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "ui/win32/tcontrol.h"

#include "ui/win32/dpi.h"
#include "ui/win32/event_dispatch.h"
#include "ui/win32/tapplication.h"
#include "ui/win32/tform.h"

#include <commctrl.h>

#include <system_error>

namespace {

constexpr UINT_PTR kSubclassId = 1;

}  // namespace

TControl::TControl(TForm& form, const callcost::design::ControlDesign& design) : form_(form), design_(design) {}

TControl::~TControl() = default;

RECT TControl::PlaceAt(UINT dpi) const
{
    return ScaledRect(design_.bounds, dpi);
}

void TControl::SetFont(HFONT font)
{
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void TControl::Notified([[maybe_unused]] WORD code) {}

void TControl::CreateHandle(const wchar_t* windowClass, DWORD style, DWORD extendedStyle, const std::wstring& text,
                            int id)
{
    handle_ = CreateWindowExW(extendedStyle, windowClass, text.c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0,
                              form_.Handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                              Application()->Instance(), nullptr);
    if (handle_ == nullptr) {
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), "CreateWindowExW");
    }
    SetWindowSubclass(handle_, SubclassProcedure, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

std::optional<LRESULT> TControl::Message([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM wParam,
                                         [[maybe_unused]] LPARAM lParam)
{
    return std::nullopt;
}

LRESULT TControl::DefaultMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return DefSubclassProc(handle_, message, wParam, lParam);
}

LRESULT CALLBACK TControl::SubclassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                             [[maybe_unused]] UINT_PTR id, DWORD_PTR control)
{
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(window, SubclassProcedure, kSubclassId);
        return DefSubclassProc(window, message, wParam, lParam);
    }
    auto* self = reinterpret_cast<TControl*>(control);
    return DispatchWindowMessage([&] {
        if (message == WM_DESTROY) {
            Application()->Accessibility().Remove(window);
        }
        if (message == WM_SETFOCUS) {
            self->form_.ControlFocused(*self);
        }
        if (const std::optional<LRESULT> handled = self->Message(message, wParam, lParam)) {
            return *handled;
        }
        return DefSubclassProc(window, message, wParam, lParam);
    });
}
