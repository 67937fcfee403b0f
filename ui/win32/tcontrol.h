// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include "ui/tform1_design.h"
#include "ui/win32/tobject.h"

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

class TForm;

// A standard control of the system on a form, made from its part of the
// form's description. The control sees its own messages before the
// system's class does (a subclass), and the form hands it the
// notifications it sends.
class TControl : public TObject {
public:
    TControl(TForm& form, const callcost::design::ControlDesign& design);
    ~TControl() override;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    HWND Handle() const { return handle_; }
    std::string_view Name() const { return design_.name; }
    const callcost::design::ControlDesign& Design() const { return design_; }

    // Where the control stands at `dpi` in the client area before it is
    // scrolled: its designed place, scaled.
    virtual RECT PlaceAt(UINT dpi) const;
    // The form's font, given again whenever the form's resolution changes.
    virtual void SetFont(HFONT font);
    // A notification the control sent its form (WM_COMMAND's code).
    virtual void Notified(WORD code);

protected:
    TForm& Form() const { return form_; }
    void CreateHandle(const wchar_t* windowClass, DWORD style, DWORD extendedStyle, const std::wstring& text, int id);
    // A message before the system's class sees it; nothing leaves it to the class.
    virtual std::optional<LRESULT> Message(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT DefaultMessage(UINT message, WPARAM wParam, LPARAM lParam) const;

private:
    static LRESULT CALLBACK SubclassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                              DWORD_PTR control);

    TForm& form_;
    const callcost::design::ControlDesign& design_;
    HWND handle_ = nullptr;
};
