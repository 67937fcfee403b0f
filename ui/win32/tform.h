// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include "ui/win32/design_font.h"
#include "ui/win32/tcontrol.h"
#include "ui/tform1_design.h"
#include "ui/win32/tobject.h"

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A top-level window made from its description, owned by the application's
// window (which stands for it on the taskbar), with the system's standard
// controls laid out in pixels at 96 pixels per inch and scaled on other
// screens, in the design's font. The controls keep their places when it
// is resized; when the client area is narrower or lower than the right or
// bottom edge of its controls, scroll bars appear and scroll the controls,
// also by the mouse wheel, and a control that takes the focus is scrolled
// into view.
//
// Tab and Shift+Tab go round the controls of the tab order (the system's
// dialog manager), a field entered by the keyboard has its whole text
// selected, and Enter and Escape do nothing in the form itself. The focus
// starts in the first control of the tab order; when the window is
// activated again, the control that had the focus gets it back, and
// nothing is selected anew. While a modal box is open, a request to close
// the window is refused. Minimising it minimises the whole program.
class TForm : public TObject {
public:
    explicit TForm(const callcost::design::FormDesign& design);
    ~TForm() override;
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    HWND Handle() const { return handle_; }
    const callcost::design::FormDesign& Design() const { return design_; }

    void Show(int command);
    // A request to close, as by the close box.
    void Close();
    // The dialog manager's part in a message for the window or its controls.
    bool HandleDialogKeys(MSG& message);

    // The control of the description with that name and class, or nothing.
    template <typename Control>
    Control* FindControl(std::string_view name) const
    {
        for (const std::unique_ptr<TControl>& control : controls_) {
            if (control->Name() == name) {
                return dynamic_cast<Control*>(control.get());
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<TControl>>& Controls() const { return controls_; }

    // The focus moved from `from` by the keyboard to the next control of
    // the tab order, or to the one before it.
    void FocusNextControl(HWND from, bool forward);
    // A control took the focus: it is scrolled into view.
    void ControlFocused(const TControl& control);
    // A control changed its size: a caption fitted to a new text.
    void ControlResized();

private:
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> FocusMessage(UINT message, WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> ScrollMessage(UINT message, WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> LifeMessage(UINT message, WPARAM wParam, LPARAM lParam);

    void RegisterWindowClass() const;
    void CreateWindowHandle();
    void CreateControls();
    void ArrangeTabAndReadingOrder();
    void NameFieldsAfterTheirLabels();
    void UseResolution(UINT dpi);
    void Layout();
    void FitVisibleFrame();

    TControl* ControlOf(HWND window) const;
    void EnterByKeyboard(HWND control);
    void FocusFirstControl();
    void RestoreFocus();

    SIZE ContentExtent() const;
    SIZE ScrollBarSizes() const;
    void UpdateScrollBars();
    void ScrollBy(int bar, int pixels);
    void ScrollTo(int bar, int position);
    void ScrollIntoView(HWND control);
    int LineHeight() const;

    const callcost::design::FormDesign& design_;
    std::wstring fontFace_;
    HWND handle_ = nullptr;
    UINT dpi_ = 96;
    std::unique_ptr<TFont> font_;
    std::vector<std::unique_ptr<TControl>> controls_;
    POINT scrollOffset_{0, 0};
    HWND lastFocus_ = nullptr;
    bool activatedBefore_ = false;
    bool frameFitted_ = false;
    bool updatingScrollBars_ = false;
};
