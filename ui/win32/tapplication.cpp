// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "ui/win32/tapplication.h"

#include "ui/win32/application_title.h"
#include "ui/win32/error_box.h"
#include "ui/win32/event_dispatch.h"
#include "calc/failure_text.h"
#include "calc/regional_separator.h"
#include "ui/win32/tform.h"

#include <commctrl.h>
#include <objbase.h>

#include <system_error>

namespace {

TApplication* running = nullptr;

constexpr wchar_t kWindowClass[] = L"TApplication";

[[noreturn]] void ThrowLastError(const char* what)
{
    throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), what);
}

enum class StartState { Normal, Maximized, Minimized };

// The start-up show request: only these two are kept.
StartState StartStateFor(int showCommand)
{
    switch (showCommand) {
    case SW_SHOWMAXIMIZED:
        return StartState::Maximized;
    case SW_SHOWMINNOACTIVE:
        return StartState::Minimized;
    default:
        return StartState::Normal;
    }
}

// The main form once the program is restored: its last active box, if one
// is open, or the form itself.
HWND ActiveWindowOf(HWND form)
{
    const HWND popup = GetLastActivePopup(form);
    return popup != nullptr && IsWindowVisible(popup) ? popup : form;
}

// While a box is open the program's windows take no input, its taskbar
// button's menu included; counted, so that a request to close is refused.
class ModalBoxOpening {
public:
    ModalBoxOpening(int& openBoxes, HWND application)
        : openBoxes_(openBoxes),
          application_(application),
          applicationWasEnabled_(EnableWindow(application, FALSE) == FALSE)
    {
        ++openBoxes_;
    }
    ~ModalBoxOpening()
    {
        --openBoxes_;
        if (applicationWasEnabled_) {
            EnableWindow(application_, TRUE);
        }
    }
    ModalBoxOpening(const ModalBoxOpening&) = delete;
    ModalBoxOpening& operator=(const ModalBoxOpening&) = delete;

private:
    int& openBoxes_;
    HWND application_;
    bool applicationWasEnabled_;
};

}  // namespace

TApplication::TApplication(HINSTANCE instance, int showCommand) : instance_(instance), showCommand_(showCommand)
{
    running = this;
}

TApplication::~TApplication()
{
    forms_.clear();
    if (handle_ != nullptr) {
        DestroyWindow(handle_);
    }
    accessibility_.reset();
    if (comInitialized_) {
        CoUninitialize();
    }
    running = nullptr;
}

void TApplication::Initialize()
{
    const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&classes);
    comInitialized_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
    accessibility_ = std::make_unique<AccessibleAnnotations>();
    title_ = ApplicationTitle();
    ReadDecimalSeparator();
    taskbarCreatedMessage_ = RegisterWindowMessageW(L"TaskbarCreated");
    LoadIcons();
    CreateWindowHandle();
}

int TApplication::Run()
{
    if (TForm* form = MainForm()) {
        const StartState state = StartStateFor(showCommand_);
        if (state == StartState::Minimized) {
            ShowWindow(handle_, SW_SHOWMINNOACTIVE);
        } else {
            ShowWindow(handle_, SW_SHOWNA);
            form->Show(state == StartState::Maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
        }
    }
    MSG message{};
    while (!terminated_ && GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!HandleDialogKeys(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return 0;
}

void TApplication::HandleException(std::exception_ptr exception)
{
    const std::string text = callcost::FailureText(exception);
    HWND window = GetActiveWindow();
    if ((window == nullptr || window == handle_) && MainForm() != nullptr) {
        window = MainForm()->Handle();
    }
    const ModalBoxOpening opening(modalBoxes_, handle_);
    ShowErrorBox(window, title_, text);
}

void TApplication::Minimize()
{
    if (IsIconic(handle_)) {
        return;
    }
    if (TForm* form = MainForm()) {
        ShowWindow(form->Handle(), SW_HIDE);
    }
    ShowWindow(handle_, SW_MINIMIZE);
}

void TApplication::Restore()
{
    ShowWindow(handle_, SW_RESTORE);
    if (TForm* form = MainForm()) {
        form->Show(SW_SHOW);
        SetForegroundWindow(ActiveWindowOf(form->Handle()));
    }
}

void TApplication::Terminate()
{
    terminated_ = true;
    PostQuitMessage(0);
}

void TApplication::FormDestroyed(const TForm& form)
{
    if (&form == MainForm()) {
        PostQuitMessage(0);
    }
}

LRESULT CALLBACK TApplication::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (running == nullptr || running->handle_ != window) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return DispatchWindowMessage([&] { return running->Message(message, wParam, lParam); });
}

LRESULT TApplication::Message(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == taskbarCreatedMessage_) {
        ReadDecimalSeparator();
        return 0;
    }
    switch (message) {
    case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0) {
        case SC_MINIMIZE:
            Minimize();
            return 0;
        case SC_RESTORE:
            Restore();
            return 0;
        case SC_CLOSE:
            if (TForm* form = MainForm()) {
                form->Close();
            }
            return 0;
        case SC_MAXIMIZE:
        case SC_MOVE:
        case SC_SIZE:
            return 0;
        default:
            break;
        }
        break;
    case WM_CLOSE:
        if (TForm* form = MainForm()) {
            form->Close();
        }
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0) {
            ActivateMainForm();
        }
        return 0;
    case WM_SETTINGCHANGE:
        ReadDecimalSeparator();
        break;
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_ENDSESSION:
        if (wParam != FALSE) {
            Terminate();
        }
        return 0;
    default:
        break;
    }
    return DefWindowProcW(handle_, message, wParam, lParam);
}

void TApplication::LoadIcons()
{
    const UINT dpi = GetDpiForSystem();
    const auto load = [this, dpi](int width, int height) {
        return static_cast<HICON>(LoadImageW(instance_, L"MAINICON", IMAGE_ICON, GetSystemMetricsForDpi(width, dpi),
                                             GetSystemMetricsForDpi(height, dpi), LR_DEFAULTCOLOR | LR_SHARED));
    };
    icon_ = load(SM_CXICON, SM_CYICON);
    smallIcon_ = load(SM_CXSMICON, SM_CYSMICON);
}

// No size, so never seen; in the middle of the screen, where the system
// draws what it animates for the taskbar button.
void TApplication::CreateWindowHandle()
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.hInstance = instance_;
    windowClass.hIcon = icon_;
    windowClass.hIconSm = smallIcon_;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kWindowClass;
    if (RegisterClassExW(&windowClass) == 0) {
        ThrowLastError("RegisterClassExW");
    }
    const int x = GetSystemMetrics(SM_CXSCREEN) / 2;
    const int y = GetSystemMetrics(SM_CYSCREEN) / 2;
    handle_ = CreateWindowExW(0, kWindowClass, title_.c_str(),
                              WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX, x, y, 0, 0,
                              nullptr, nullptr, instance_, nullptr);
    if (handle_ == nullptr) {
        ThrowLastError("CreateWindowExW");
    }
    ShowIconsOn(handle_);
    KeepOnlyRestoreMinimizeAndClose();
}

// MAINICON on the taskbar button, in the title bar and in the task switcher.
void TApplication::ShowIconsOn(HWND window) const
{
    SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
    SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_));
}

void TApplication::KeepOnlyRestoreMinimizeAndClose() const
{
    const HMENU menu = GetSystemMenu(handle_, FALSE);
    for (const int command : {SC_MOVE, SC_SIZE, SC_MAXIMIZE}) {
        DeleteMenu(menu, static_cast<UINT>(command), MF_BYCOMMAND);
    }
}

// The same reading of the regional setting as the console companion's.
void TApplication::ReadDecimalSeparator()
{
    decimalSeparator_ = callcost::RegionalDecimalSeparator();
}

void TApplication::ActivateMainForm() const
{
    if (TForm* form = MainForm(); form != nullptr && IsWindowVisible(form->Handle())) {
        SetActiveWindow(ActiveWindowOf(form->Handle()));
    }
}

bool TApplication::HandleDialogKeys(MSG& message) const
{
    const HWND root = GetAncestor(message.hwnd, GA_ROOT);
    for (const std::unique_ptr<TForm>& form : forms_) {
        if (form->Handle() == root) {
            return form->HandleDialogKeys(message);
        }
    }
    return false;
}

TApplication* Application()
{
    return running;
}
