// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "ui/win32/tedit.h"

#include "ui/win32/tapplication.h"
#include "calc/utf8.h"
#include "ui/win32/wide_text.h"

TEdit::TEdit(TForm& form, const callcost::design::ControlDesign& design, int id) : TControl(form, design)
{
    CreateHandle(L"EDIT", WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, WideFromUtf8(design.text), id);
    // No limit: the system's largest.
    SendMessageW(Handle(), EM_SETLIMITTEXT, 0, 0);
}

std::wstring TEdit::Text() const
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(Handle())) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(Handle(), text.data(), static_cast<int>(text.size()))));
    return text;
}

std::string TEdit::Utf8Text() const
{
    return Utf8FromWide(Text());
}

void TEdit::SelectAll()
{
    SendMessageW(Handle(), EM_SETSEL, 0, -1);
}

// The decimal key's character follows its key-down message; that one
// character is typed as the separator instead.
std::optional<LRESULT> TEdit::Message(UINT message, WPARAM wParam, [[maybe_unused]] LPARAM lParam)
{
    switch (message) {
    case WM_KEYDOWN:
        decimalKeyDown_ = wParam == VK_DECIMAL && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0;
        break;
    case WM_CHAR:
        if (decimalKeyDown_) {
            decimalKeyDown_ = false;
            const std::wstring separator = WideFromUtf8(callcost::EncodeUtf8(Application()->DecimalSeparator()).View());
            SendMessageW(Handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(separator.c_str()));
            return 0;
        }
        break;
    default:
        break;
    }
    return std::nullopt;
}
