// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "ui/win32/tform.h"

#include "ui/win32/dpi.h"
#include "ui/win32/event_dispatch.h"
#include "ui/win32/tapplication.h"
#include "ui/win32/tbutton.h"
#include "ui/win32/tedit.h"
#include "ui/win32/tlabel.h"
#include "ui/win32/wide_text.h"

#include <dwmapi.h>

#include <algorithm>
#include <stdexcept>
#include <system_error>

namespace {

// The controls' identifiers, in the description's order; clear of the
// dialog manager's IDOK and IDCANCEL, which Enter and Escape send.
constexpr int kFirstControlId = 100;
// Posted to fit the window's outer size once its frame is known.
constexpr UINT kFitFrameMessage = WM_APP + 1;

[[noreturn]] void ThrowLastError(const char* what)
{
    throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), what);
}

// Every text of the form, which its font must be able to draw.
std::wstring TextsOf(const callcost::design::FormDesign& design)
{
    std::wstring texts = WideFromUtf8(design.caption);
    for (const callcost::design::ControlDesign& control : design.controls) {
        texts += WideFromUtf8(control.text);
    }
    return texts;
}

std::unique_ptr<TControl> MakeControl(TForm& form, const callcost::design::ControlDesign& design, int id)
{
    switch (design.kind) {
    case callcost::design::ControlKind::Label:
        return std::make_unique<TLabel>(form, design, id);
    case callcost::design::ControlKind::Edit:
        return std::make_unique<TEdit>(form, design, id);
    case callcost::design::ControlKind::Button:
        return std::make_unique<TButton>(form, design, id);
    }
    throw std::logic_error("a control of an unknown kind");
}

// How far to scroll so that [start, end) lies within [0, visibleEnd); the
// start wins when both cannot be seen.
int ShiftToShow(int start, int end, int visibleEnd)
{
    int shift = end > visibleEnd ? end - visibleEnd : 0;
    if (start - shift < 0) {
        shift = start;
    }
    return shift;
}

bool IsShown(HWND window, int bar)
{
    const auto style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
    return (style & (bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL)) != 0;
}

// A scroll bar over `extent` pixels of which `visible` are seen, shown
// only when needed.
void ConfigureScrollBar(HWND window, int bar, bool needed, int extent, int visible, int position)
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    if (needed) {
        info.nMax = extent - 1;
        info.nPage = static_cast<UINT>(std::max(visible, 1));
        info.nPos = position;
    }
    SetScrollInfo(window, bar, &info, TRUE);
    ShowScrollBar(window, bar, needed);
}

}  // namespace

TForm::TForm(const callcost::design::FormDesign& design)
    : design_(design), fontFace_(DesignFontFace(design.fontFamily, TextsOf(design)))
{
    RegisterWindowClass();
    CreateWindowHandle();
    CreateControls();
    ArrangeTabAndReadingOrder();
    NameFieldsAfterTheirLabels();
    UseResolution(GetDpiForWindow(handle_));
}

TForm::~TForm()
{
    if (IsWindow(handle_)) {
        DestroyWindow(handle_);
    }
}

void TForm::Show(int command)
{
    ShowWindow(handle_, command);
    UpdateWindow(handle_);
    FitVisibleFrame();
}

void TForm::Close()
{
    SendMessageW(handle_, WM_CLOSE, 0, 0);
}

bool TForm::HandleDialogKeys(MSG& message)
{
    return ::IsDialogMessageW(handle_, &message) != FALSE;
}

void TForm::FocusNextControl(HWND from, bool forward)
{
    if (HWND next = GetNextDlgTabItem(handle_, from, !forward)) {
        EnterByKeyboard(next);
    }
}

void TForm::ControlFocused(const TControl& control)
{
    ScrollIntoView(control.Handle());
}

void TForm::ControlResized()
{
    Layout();
    UpdateScrollBars();
}

LRESULT CALLBACK TForm::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* form = static_cast<TForm*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        form->handle_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<TForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    }
    if (form == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return DispatchWindowMessage([&] { return form->Message(message, wParam, lParam); });
}

LRESULT TForm::Message(UINT message, WPARAM wParam, LPARAM lParam)
{
    for (auto part : {&TForm::FocusMessage, &TForm::ScrollMessage, &TForm::LifeMessage}) {
        if (const std::optional<LRESULT> handled = (this->*part)(message, wParam, lParam)) {
            return *handled;
        }
    }
    return DefWindowProcW(handle_, message, wParam, lParam);
}

std::optional<LRESULT> TForm::FocusMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            const HWND focus = GetFocus();
            if (focus != nullptr && IsChild(handle_, focus)) {
                lastFocus_ = focus;
            }
        } else if (HIWORD(wParam) == 0) {
            RestoreFocus();
        }
        return 0;
    case WM_SETFOCUS:
        RestoreFocus();
        return 0;
    case WM_NEXTDLGCTL: {
        const HWND target =
            LOWORD(lParam) != 0 ? reinterpret_cast<HWND>(wParam) : GetNextDlgTabItem(handle_, GetFocus(), wParam != 0);
        if (target != nullptr) {
            EnterByKeyboard(target);
        }
        return 0;
    }
    case WM_COMMAND:
        if (TControl* control = ControlOf(reinterpret_cast<HWND>(lParam))) {
            control->Notified(HIWORD(wParam));
        }
        // IDOK and IDCANCEL, from Enter and Escape, do nothing.
        return 0;
    default:
        return std::nullopt;
    }
}

std::optional<LRESULT> TForm::ScrollMessage(UINT message, WPARAM wParam, [[maybe_unused]] LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        if (wParam != SIZE_MINIMIZED) {
            UpdateScrollBars();
        }
        if (wParam == SIZE_RESTORED && !frameFitted_) {
            PostMessageW(handle_, kFitFrameMessage, 0, 0);
        }
        return 0;
    case WM_HSCROLL:
    case WM_VSCROLL: {
        const int bar = message == WM_HSCROLL ? SB_HORZ : SB_VERT;
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_ALL;
        GetScrollInfo(handle_, bar, &info);
        const int page = static_cast<int>(info.nPage);
        switch (LOWORD(wParam)) {
        case SB_LINEUP:
            ScrollBy(bar, -LineHeight());
            break;
        case SB_LINEDOWN:
            ScrollBy(bar, LineHeight());
            break;
        case SB_PAGEUP:
            ScrollBy(bar, -page);
            break;
        case SB_PAGEDOWN:
            ScrollBy(bar, page);
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            ScrollTo(bar, info.nTrackPos);
            break;
        case SB_TOP:
            ScrollTo(bar, 0);
            break;
        case SB_BOTTOM:
            ScrollTo(bar, info.nMax);
            break;
        default:
            break;
        }
        return 0;
    }
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL: {
        // Up and down where the vertical bar shows, otherwise and for a
        // sideways wheel left and right.
        const bool sideways = message == WM_MOUSEHWHEEL;
        int bar = SB_HORZ;
        if (IsShown(handle_, SB_VERT) && !(sideways && IsShown(handle_, SB_HORZ))) {
            bar = SB_VERT;
        } else if (!IsShown(handle_, SB_HORZ)) {
            return std::nullopt;
        }
        UINT lines = 3;
        SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
        const int notches = GET_WHEEL_DELTA_WPARAM(wParam);
        const int pixels = MulDiv(notches, static_cast<int>(lines) * LineHeight(), WHEEL_DELTA);
        ScrollBy(bar, sideways ? pixels : -pixels);
        return 0;
    }
    case kFitFrameMessage:
        FitVisibleFrame();
        return 0;
    default:
        return std::nullopt;
    }
}

std::optional<LRESULT> TForm::LifeMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE:
        if (!Application()->ModalBoxOpen()) {
            DestroyWindow(handle_);
        }
        return 0;
    case WM_DESTROY:
        Application()->FormDestroyed(*this);
        return 0;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_MINIMIZE) {
            Application()->Minimize();
            return 0;
        }
        return std::nullopt;
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_ENDSESSION:
        if (wParam != FALSE) {
            Application()->Terminate();
        }
        return 0;
    case WM_DPICHANGED: {
        const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(handle_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        UseResolution(HIWORD(wParam));
        return 0;
    }
    case WM_CTLCOLORSTATIC: {
        // The captions, the result line among them, in the window's colour.
        const auto canvas = reinterpret_cast<HDC>(wParam);
        SetTextColor(canvas, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(canvas, GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    default:
        return std::nullopt;
    }
}

void TForm::RegisterWindowClass() const
{
    const std::wstring name = WideFromUtf8(design_.className);
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    if (GetClassInfoExW(Application()->Instance(), name.c_str(), &existing)) {
        return;
    }
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.hInstance = Application()->Instance();
    windowClass.hIcon = Application()->Icon();
    windowClass.hIconSm = Application()->SmallIcon();
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    windowClass.lpszClassName = name.c_str();
    if (RegisterClassExW(&windowClass) == 0) {
        ThrowLastError("RegisterClassExW");
    }
}

// At the designed place and size for 96 pixels per inch; UseResolution
// scales it once the screen's resolution is known.
void TForm::CreateWindowHandle()
{
    const callcost::design::Rect& outer = design_.outer;
    const HWND window =
        CreateWindowExW(0, WideFromUtf8(design_.className).c_str(), WideFromUtf8(design_.caption).c_str(),
                        WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, outer.left, outer.top, outer.width, outer.height,
                        Application()->Handle(), nullptr, Application()->Instance(), this);
    if (window == nullptr) {
        ThrowLastError("CreateWindowExW");
    }
    // The window has no icon of its own: it shows the application's.
    Application()->ShowIconsOn(window);
    const UINT dpi = GetDpiForWindow(window);
    if (dpi != kDesignedDpi) {
        const RECT scaled = ScaledRect(outer, dpi);
        SetWindowPos(window, nullptr, scaled.left, scaled.top, scaled.right - scaled.left, scaled.bottom - scaled.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void TForm::CreateControls()
{
    int id = kFirstControlId;
    for (const callcost::design::ControlDesign& control : design_.controls) {
        controls_.push_back(MakeControl(*this, control, id++));
    }
}

// The dialog manager goes round the controls in their stacking order, a
// screen reader reads them in it and names a field after the caption just
// before it there: each control of the tab order in turn, after the
// captions that name it, and what neither takes the focus nor names a
// field before the first control of the tab order that stands below it.
void TForm::ArrangeTabAndReadingOrder()
{
    std::vector<TControl*> tabStops;
    std::vector<TControl*> others;
    for (const std::unique_ptr<TControl>& control : controls_) {
        if (control->Design().tabOrder >= 0) {
            tabStops.push_back(control.get());
        } else if (control->Design().buddy.empty()) {
            others.push_back(control.get());
        }
    }
    std::stable_sort(tabStops.begin(), tabStops.end(),
                     [](const TControl* a, const TControl* b) { return a->Design().tabOrder < b->Design().tabOrder; });
    std::vector<TControl*> order;
    const auto place = [&order](TControl* control) {
        if (std::find(order.begin(), order.end(), control) == order.end()) {
            order.push_back(control);
        }
    };
    for (TControl* stop : tabStops) {
        for (TControl* other : others) {
            if (other->Design().bounds.top < stop->Design().bounds.top) {
                place(other);
            }
        }
        for (const std::unique_ptr<TControl>& control : controls_) {
            if (control->Design().buddy == stop->Name()) {
                place(control.get());
            }
        }
        place(stop);
    }
    for (const std::unique_ptr<TControl>& control : controls_) {
        place(control.get());
    }
    HWND previous = HWND_TOP;
    for (TControl* control : order) {
        SetWindowPos(control->Handle(), previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = control->Handle();
    }
}

void TForm::NameFieldsAfterTheirLabels()
{
    for (const std::unique_ptr<TControl>& control : controls_) {
        if (control->Design().buddy.empty()) {
            continue;
        }
        if (const TControl* field = FindControl<TControl>(control->Design().buddy)) {
            Application()->Accessibility().SetName(field->Handle(), WideFromUtf8(control->Design().text));
        }
    }
}

// The font and every place at the screen's resolution.
void TForm::UseResolution(UINT dpi)
{
    dpi_ = dpi;
    auto font = std::make_unique<TFont>(fontFace_, design_.fontPointSize, dpi);
    for (const std::unique_ptr<TControl>& control : controls_) {
        control->SetFont(font->Handle());
    }
    font_ = std::move(font);
    ControlResized();
}

void TForm::Layout()
{
    HDWP positions = BeginDeferWindowPos(static_cast<int>(controls_.size()));
    for (const std::unique_ptr<TControl>& control : controls_) {
        const RECT place = control->PlaceAt(dpi_);
        if (positions != nullptr) {
            positions = DeferWindowPos(positions, control->Handle(), nullptr, place.left - scrollOffset_.x,
                                       place.top - scrollOffset_.y, place.right - place.left, place.bottom - place.top,
                                       SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    if (positions != nullptr) {
        EndDeferWindowPos(positions);
    }
}

// The window's outer size is its visible frame's. Where the system draws
// part of the frame invisibly, around the visible one, the window grows
// by that part.
void TForm::FitVisibleFrame()
{
    if (frameFitted_ || !IsWindowVisible(handle_) || IsZoomed(handle_) || IsIconic(handle_)) {
        return;
    }
    frameFitted_ = true;
    RECT window{};
    RECT visible{};
    GetWindowRect(handle_, &window);
    if (FAILED(DwmGetWindowAttribute(handle_, DWMWA_EXTENDED_FRAME_BOUNDS, &visible, sizeof visible)) ||
        EqualRect(&window, &visible) || IsRectEmpty(&visible)) {
        return;
    }
    const RECT grown{window.left - (visible.left - window.left), window.top - (visible.top - window.top),
                     window.right + (window.right - visible.right), window.bottom + (window.bottom - visible.bottom)};
    SetWindowPos(handle_, nullptr, grown.left, grown.top, grown.right - grown.left, grown.bottom - grown.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

TControl* TForm::ControlOf(HWND window) const
{
    for (const std::unique_ptr<TControl>& control : controls_) {
        if (control->Handle() == window) {
            return control.get();
        }
    }
    return nullptr;
}

void TForm::EnterByKeyboard(HWND control)
{
    if (auto* field = dynamic_cast<TEdit*>(ControlOf(control))) {
        field->SelectAll();
    }
    SetFocus(control);
}

void TForm::FocusFirstControl()
{
    if (HWND first = GetNextDlgTabItem(handle_, nullptr, FALSE)) {
        EnterByKeyboard(first);
    }
}

void TForm::RestoreFocus()
{
    if (!activatedBefore_) {
        activatedBefore_ = true;
        FocusFirstControl();
    } else if (lastFocus_ != nullptr && IsWindow(lastFocus_) && IsWindowEnabled(lastFocus_)) {
        SetFocus(lastFocus_);
    } else {
        FocusFirstControl();
    }
}

SIZE TForm::ContentExtent() const
{
    SIZE extent{0, 0};
    for (const std::unique_ptr<TControl>& control : controls_) {
        const RECT place = control->PlaceAt(dpi_);
        extent.cx = std::max(extent.cx, place.right);
        extent.cy = std::max(extent.cy, place.bottom);
    }
    return extent;
}

// The vertical bar's width and the horizontal bar's height.
SIZE TForm::ScrollBarSizes() const
{
    return {GetSystemMetricsForDpi(SM_CXVSCROLL, dpi_), GetSystemMetricsForDpi(SM_CYHSCROLL, dpi_)};
}

// The bars are worked out from the area they share with the content, so
// that showing one, which takes room from the other direction, cannot
// make the answer change.
void TForm::UpdateScrollBars()
{
    if (updatingScrollBars_ || font_ == nullptr) {
        return;
    }
    updatingScrollBars_ = true;
    const SIZE extent = ContentExtent();
    const SIZE bars = ScrollBarSizes();
    RECT client{};
    GetClientRect(handle_, &client);
    const SIZE area{client.right + (IsShown(handle_, SB_VERT) ? bars.cx : 0),
                    client.bottom + (IsShown(handle_, SB_HORZ) ? bars.cy : 0)};
    bool horizontal = area.cx < extent.cx;
    bool vertical = area.cy < extent.cy;
    if (horizontal && !vertical) {
        vertical = area.cy - bars.cy < extent.cy;
    }
    if (vertical && !horizontal) {
        horizontal = area.cx - bars.cx < extent.cx;
    }
    const SIZE visible{area.cx - (vertical ? bars.cx : 0), area.cy - (horizontal ? bars.cy : 0)};
    const POINT offset{horizontal ? std::clamp(scrollOffset_.x, 0L, std::max(extent.cx - visible.cx, 0L)) : 0,
                       vertical ? std::clamp(scrollOffset_.y, 0L, std::max(extent.cy - visible.cy, 0L)) : 0};
    ConfigureScrollBar(handle_, SB_HORZ, horizontal, extent.cx, visible.cx, offset.x);
    ConfigureScrollBar(handle_, SB_VERT, vertical, extent.cy, visible.cy, offset.y);
    updatingScrollBars_ = false;
    if (offset.x != scrollOffset_.x || offset.y != scrollOffset_.y) {
        scrollOffset_ = offset;
        Layout();
    }
}

void TForm::ScrollBy(int bar, int pixels)
{
    if (pixels != 0) {
        ScrollTo(bar, GetScrollPos(handle_, bar) + pixels);
    }
}

void TForm::ScrollTo(int bar, int position)
{
    if (!IsShown(handle_, bar)) {
        return;
    }
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    GetScrollInfo(handle_, bar, &info);
    const int last = std::max(info.nMax - static_cast<int>(info.nPage) + 1, 0);
    const int clamped = std::clamp(position, 0, last);
    SetScrollPos(handle_, bar, clamped, TRUE);
    (bar == SB_HORZ ? scrollOffset_.x : scrollOffset_.y) = clamped;
    Layout();
}

void TForm::ScrollIntoView(HWND control)
{
    RECT place{};
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, handle_, reinterpret_cast<POINT*>(&place), 2);
    RECT client{};
    GetClientRect(handle_, &client);
    ScrollBy(SB_HORZ, ShiftToShow(place.left, place.right, client.right));
    ScrollBy(SB_VERT, ShiftToShow(place.top, place.bottom, client.bottom));
}

int TForm::LineHeight() const
{
    const HDC screen = GetDC(handle_);
    const HGDIOBJ previous = SelectObject(screen, font_->Handle());
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    SelectObject(screen, previous);
    ReleaseDC(handle_, screen);
    return metrics.tmHeight;
}
