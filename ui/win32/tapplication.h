// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include "ui/win32/accessibility.h"
#include "calc/decimal_separator.h"
#include "ui/win32/floating_point_start_up.h"

#include <windows.h>

#include <exception>
#include <memory>
#include <string>
#include <vector>

class TForm;

// The application object: owns the forms, runs the message loop, holds the
// title and the decimal separator in force, and shows the error box for an
// exception that leaves an event handler.
//
// Its own window is never seen (it has no size) but stands for the program
// on the taskbar, under the title and with the icon MAINICON, and owns the
// forms, which have no taskbar button of their own. Its menu there offers
// restore, minimise and close. Minimising minimises the whole program;
// restoring shows its form again.
//
// The decimal separator is read at start and again whenever the system
// announces a change of its settings or a new taskbar. When the session
// ends, the program consents at once.
class TApplication {
public:
    TApplication(HINSTANCE instance, int showCommand);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    void Initialize();

    // Creates a form; the first one created becomes the main form.
    template <typename Form>
    Form* CreateForm()
    {
        auto form = std::make_unique<Form>();
        Form* created = form.get();
        forms_.push_back(std::move(form));
        return created;
    }

    // Shows the main form as the program was asked to start (maximised,
    // minimised without activation, or else normal) and runs the message
    // loop until it is closed. The exit code is 0.
    int Run();

    TForm* MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }
    HWND Handle() const { return handle_; }
    HINSTANCE Instance() const { return instance_; }
    HICON Icon() const { return icon_; }
    HICON SmallIcon() const { return smallIcon_; }
    const std::wstring& Title() const { return title_; }
    callcost::DecimalSeparator DecimalSeparator() const { return decimalSeparator_; }
    AccessibleAnnotations& Accessibility() { return *accessibility_; }
    void ShowIconsOn(HWND window) const;

    void HandleException(std::exception_ptr exception);
    void ResetFloatingPointUnit() const { floatingPointStartUp_.Restore(); }
    bool ModalBoxOpen() const { return modalBoxes_ > 0; }

    void Minimize();
    void Restore();
    // Marks the program as ending: the message loop ends when it next runs.
    void Terminate();
    void FormDestroyed(const TForm& form);

private:
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam);
    void LoadIcons();
    void CreateWindowHandle();
    void KeepOnlyRestoreMinimizeAndClose() const;
    void ReadDecimalSeparator();
    void ActivateMainForm() const;
    bool HandleDialogKeys(MSG& message) const;

    // First, so that it holds the setting the program started with.
    FloatingPointStartUp floatingPointStartUp_;
    HINSTANCE instance_;
    int showCommand_;
    bool comInitialized_ = false;
    std::unique_ptr<AccessibleAnnotations> accessibility_;
    std::wstring title_;
    callcost::DecimalSeparator decimalSeparator_ = callcost::kDefaultDecimalSeparator;
    UINT taskbarCreatedMessage_ = 0;
    HICON icon_ = nullptr;
    HICON smallIcon_ = nullptr;
    HWND handle_ = nullptr;
    std::vector<std::unique_ptr<TForm>> forms_;
    int modalBoxes_ = 0;
    bool terminated_ = false;
};

// The running application object.
TApplication* Application();
