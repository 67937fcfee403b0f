// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// Reads the window of callcost.exe from inside the same wine session, as
// the system reports it, for window_test.sh: one command a line on standard
// input, each answered by one line of JSON on standard output.
//
//   launch SHOW PATH   start PATH with the show request SHOW (a number, or
//                      "none" for no request); answers its process id
//   exit               waits for the launched program to end; its exit code
//   form               Form1, its owner (the application's window) and
//                      its controls: places in the client area, texts,
//                      the focus and the selection of each field
//   box                the open error box: caption, text, buttons, icon
//   accessible NAME    what a screen reader is told of a control
//   announcements      the live-region announcements seen so far, and the
//                      name and value of the object the last one named
//   send WHAT          a message to the program (see Send below); its answer
//   decimal TEXT       sets the user's decimal separator, announcing nothing
//   clipboard          the clipboard's text
//   fill COUNT TEXT    puts TEXT repeated COUNT times on the clipboard
//   resources PATH     a program's icon MAINICON, version and manifest
//   quit               ends a launched program that still runs, and the probe
//
// A control's identifier is 100 plus its place in the form's description.

#include "ui/tform1_design.h"

#include <windows.h>

#include <oleacc.h>

#include <atomic>
#include <cstring>
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kFirstControlId = 100;

std::string Utf8(std::wstring_view wide)
{
    if (wide.empty()) {
        return {};
    }
    const int length = static_cast<int>(wide.size());
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, utf8.data(), bytes, nullptr, nullptr);
    return utf8;
}

std::wstring Wide(std::string_view utf8)
{
    if (utf8.empty()) {
        return {};
    }
    const int length = static_cast<int>(utf8.size());
    const int units = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(), units);
    return wide;
}

std::string Quoted(std::string_view text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

std::string Bool(BOOL value)
{
    return value ? "true" : "false";
}

// Text read as any other program reads it, through the window's message.
std::wstring TextOf(HWND window)
{
    DWORD_PTR length = 0;
    SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length);
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG, 5000,
                        &copied);
    text.resize(copied);
    return text;
}

std::string ClassOf(HWND window)
{
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return Utf8(name);
}

std::string RectJson(const RECT& rect)
{
    std::ostringstream json;
    json << "[" << rect.left << "," << rect.top << "," << rect.right - rect.left << "," << rect.bottom - rect.top
         << "]";
    return json.str();
}

// A control's rectangle in its form's client area.
RECT ClientRectOf(HWND control, HWND form)
{
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

HWND FindForm()
{
    return FindWindowW(Wide(callcost::design::kTForm1Design.className).c_str(), nullptr);
}

std::string NameOf(HWND control)
{
    const int index = GetDlgCtrlID(control) - kFirstControlId;
    const auto& controls = callcost::design::kTForm1Design.controls;
    if (index < 0 || static_cast<std::size_t>(index) >= controls.size()) {
        return {};
    }
    return std::string(controls[static_cast<std::size_t>(index)].name);
}

HWND ControlNamed(HWND form, std::string_view name)
{
    const auto& controls = callcost::design::kTForm1Design.controls;
    for (std::size_t index = 0; index < controls.size(); ++index) {
        if (controls[index].name == name) {
            return GetDlgItem(form, kFirstControlId + static_cast<int>(index));
        }
    }
    return nullptr;
}

BOOL CALLBACK TakeVisibleBox(HWND window, LPARAM found)
{
    if (ClassOf(window) == "#32770" && IsWindowVisible(window)) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

// The error box of the form's thread, if one is open.
HWND FindBox(HWND form)
{
    HWND box = nullptr;
    EnumThreadWindows(GetWindowThreadProcessId(form, nullptr), TakeVisibleBox, reinterpret_cast<LPARAM>(&box));
    return box;
}

std::string WhoIs(HWND window, HWND form)
{
    if (window == nullptr) {
        return "null";
    }
    if (window == form) {
        return "\"Form1\"";
    }
    if (window == GetWindow(form, GW_OWNER)) {
        return "\"application\"";
    }
    if (window == FindBox(form)) {
        return "\"box\"";
    }
    if (IsChild(form, window)) {
        return Quoted(NameOf(window));
    }
    return Quoted(ClassOf(window));
}

std::string ApplicationJson(HWND application)
{
    RECT rect{};
    GetWindowRect(application, &rect);
    const auto style = static_cast<DWORD>(GetWindowLongW(application, GWL_STYLE));
    const auto extended = static_cast<DWORD>(GetWindowLongW(application, GWL_EXSTYLE));
    std::ostringstream json;
    json << "{\"class\":" << Quoted(ClassOf(application)) << ",\"title\":" << Quoted(Utf8(TextOf(application)))
         << ",\"rect\":" << RectJson(rect) << ",\"visible\":" << Bool(IsWindowVisible(application))
         << ",\"iconic\":" << Bool(IsIconic(application)) << ",\"enabled\":" << Bool(IsWindowEnabled(application))
         << ",\"owner\":" << Bool(GetWindow(application, GW_OWNER) != nullptr)
         << ",\"toolwindow\":" << Bool((extended & WS_EX_TOOLWINDOW) != 0)
         << ",\"caption\":" << Bool((style & WS_CAPTION) == WS_CAPTION) << "}";
    return json.str();
}

std::string ControlsJson(HWND form)
{
    std::string json = "[";
    for (HWND control = GetWindow(form, GW_CHILD); control != nullptr; control = GetWindow(control, GW_HWNDNEXT)) {
        const auto style = static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE));
        std::ostringstream item;
        item << "{\"name\":" << Quoted(NameOf(control)) << ",\"class\":" << Quoted(ClassOf(control))
             << ",\"text\":" << Quoted(Utf8(TextOf(control))) << ",\"rect\":" << RectJson(ClientRectOf(control, form))
             << ",\"tabstop\":" << Bool((style & WS_TABSTOP) != 0) << ",\"visible\":" << Bool(IsWindowVisible(control))
             << ",\"enabled\":" << Bool(IsWindowEnabled(control));
        if (ClassOf(control) == "Edit") {
            DWORD_PTR selection = 0;
            SendMessageTimeoutW(control, EM_GETSEL, 0, 0, SMTO_ABORTIFHUNG, 5000, &selection);
            item << ",\"readonly\":" << Bool((style & ES_READONLY) != 0) << ",\"selection\":[" << LOWORD(selection)
                 << "," << HIWORD(selection) << "]";
        }
        item << "}";
        if (json.size() > 1) {
            json += ",";
        }
        json += item.str();
    }
    return json + "]";
}

std::string FormJson()
{
    const HWND form = FindForm();
    if (form == nullptr) {
        return "{\"found\":false}";
    }
    RECT window{};
    GetWindowRect(form, &window);
    RECT client{};
    GetClientRect(form, &client);
    const auto style = static_cast<DWORD>(GetWindowLongW(form, GWL_STYLE));
    const auto extended = static_cast<DWORD>(GetWindowLongW(form, GWL_EXSTYLE));
    POINT origin{0, 0};
    ClientToScreen(form, &origin);
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    GetGUIThreadInfo(GetWindowThreadProcessId(form, nullptr), &thread);
    const HWND owner = GetWindow(form, GW_OWNER);
    std::ostringstream json;
    json << "{\"found\":true,\"title\":" << Quoted(Utf8(TextOf(form))) << ",\"rect\":" << RectJson(window)
         << ",\"client\":[" << client.right << "," << client.bottom << "]"
         << ",\"origin\":[" << origin.x << "," << origin.y << "]"
         << ",\"visible\":" << Bool(IsWindowVisible(form)) << ",\"enabled\":" << Bool(IsWindowEnabled(form))
         << ",\"iconic\":" << Bool(IsIconic(form)) << ",\"zoomed\":" << Bool(IsZoomed(form))
         << ",\"hscroll\":" << Bool((style & WS_HSCROLL) != 0) << ",\"vscroll\":" << Bool((style & WS_VSCROLL) != 0)
         << ",\"sizeable\":" << Bool((style & WS_THICKFRAME) != 0) << ",\"sysmenu\":" << Bool((style & WS_SYSMENU) != 0)
         << ",\"minimizebox\":" << Bool((style & WS_MINIMIZEBOX) != 0)
         << ",\"maximizebox\":" << Bool((style & WS_MAXIMIZEBOX) != 0)
         << ",\"appwindow\":" << Bool((extended & WS_EX_APPWINDOW) != 0) << ",\"scrollbar\":["
         << GetSystemMetrics(SM_CXVSCROLL) << "," << GetSystemMetrics(SM_CYHSCROLL) << "]"
         << ",\"focus\":" << WhoIs(thread.hwndFocus, form) << ",\"active\":" << WhoIs(thread.hwndActive, form)
         << ",\"foreground\":" << WhoIs(GetForegroundWindow(), form)
         << ",\"application\":" << (owner != nullptr ? ApplicationJson(owner) : "null")
         << ",\"controls\":" << ControlsJson(form) << "}";
    return json.str();
}

// The pixels of a rectangle of the screen, or of an icon drawn over the
// colour of its top left pixel there, top row first.
std::vector<COLORREF> Pixels(HDC source, int width, int height)
{
    std::vector<COLORREF> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels.push_back(GetPixel(source, x, y));
        }
    }
    return pixels;
}

std::vector<COLORREF> DrawnIcon(HICON icon, int width, int height, COLORREF background)
{
    const HDC screen = GetDC(nullptr);
    const HDC canvas = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    const HGDIOBJ previous = SelectObject(canvas, bitmap);
    const HBRUSH brush = CreateSolidBrush(background);
    const RECT all{0, 0, width, height};
    FillRect(canvas, &all, brush);
    DrawIconEx(canvas, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
    std::vector<COLORREF> pixels = Pixels(canvas, width, height);
    DeleteObject(brush);
    SelectObject(canvas, previous);
    DeleteObject(bitmap);
    DeleteDC(canvas);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// Which of the system's box icons an icon control shows, told by drawing
// each one as it does: another process's icon handle cannot be read.
std::string IconShownBy(HWND control)
{
    RECT rect{};
    GetWindowRect(control, &rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    const HDC screen = GetDC(nullptr);
    const HDC canvas = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    const HGDIOBJ previous = SelectObject(canvas, bitmap);
    BitBlt(canvas, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    const std::vector<COLORREF> shown = Pixels(canvas, width, height);
    SelectObject(canvas, previous);
    DeleteObject(bitmap);
    DeleteDC(canvas);
    ReleaseDC(nullptr, screen);
    if (shown.empty()) {
        return "none";
    }
    const struct {
        const wchar_t* resource;
        const char* name;
    } icons[] = {
        {IDI_HAND, "stop"}, {IDI_EXCLAMATION, "warning"}, {IDI_ASTERISK, "information"}, {IDI_QUESTION, "question"}};
    for (const auto& candidate : icons) {
        if (DrawnIcon(LoadIconW(nullptr, candidate.resource), width, height, shown.front()) == shown) {
            return candidate.name;
        }
    }
    return "unknown";
}

std::string BoxJson()
{
    const HWND form = FindForm();
    const HWND box = form != nullptr ? FindBox(form) : nullptr;
    if (box == nullptr) {
        return "{\"found\":false}";
    }
    std::string buttons = "[";
    std::string text;
    std::string icon = "none";
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child)) {
            continue;
        }
        const auto style = static_cast<DWORD>(GetWindowLongW(child, GWL_STYLE));
        if (ClassOf(child) == "Button") {
            buttons += (buttons.size() > 1 ? "," : "") + Quoted(Utf8(TextOf(child)));
        } else if ((style & SS_TYPEMASK) == SS_ICON) {
            icon = IconShownBy(child);
        } else if (ClassOf(child) == "Static") {
            text += Utf8(TextOf(child));
        }
    }
    RECT rect{};
    GetWindowRect(box, &rect);
    const HMONITOR boxMonitor = MonitorFromWindow(box, MONITOR_DEFAULTTONULL);
    std::ostringstream json;
    json << "{\"found\":true,\"title\":" << Quoted(Utf8(TextOf(box))) << ",\"text\":" << Quoted(text)
         << ",\"buttons\":" << buttons << "],\"icon\":" << Quoted(icon)
         << ",\"owner\":" << WhoIs(GetWindow(box, GW_OWNER), form) << ",\"rect\":" << RectJson(rect)
         << ",\"onformsmonitor\":" << Bool(boxMonitor == MonitorFromWindow(form, MONITOR_DEFAULTTONEAREST)) << "}";
    return json.str();
}

// The live-region announcements of the program, as a screen reader hears
// of them: counted, with the name of the object each one names.
std::atomic<int> announcementCount{0};
std::wstring lastAnnouncedName;
std::wstring lastAnnouncedValue;
CRITICAL_SECTION announcementLock;

void CALLBACK Announced(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD)
{
    std::wstring name;
    std::wstring value;
    IAccessible* accessible = nullptr;
    VARIANT item{};
    if (SUCCEEDED(AccessibleObjectFromEvent(window, static_cast<DWORD>(object), static_cast<DWORD>(child), &accessible,
                                            &item))) {
        BSTR text = nullptr;
        if (accessible->get_accName(item, &text) == S_OK && text != nullptr) {
            name = text;
            SysFreeString(text);
        }
        if (accessible->get_accValue(item, &text) == S_OK && text != nullptr) {
            value = text;
            SysFreeString(text);
        }
        accessible->Release();
    }
    EnterCriticalSection(&announcementLock);
    lastAnnouncedName = name;
    lastAnnouncedValue = value;
    LeaveCriticalSection(&announcementLock);
    ++announcementCount;
}

void WatchAnnouncements()
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    SetWinEventHook(EVENT_OBJECT_LIVEREGIONCHANGED, EVENT_OBJECT_LIVEREGIONCHANGED, nullptr, Announced, 0, 0,
                    WINEVENT_OUTOFCONTEXT);
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        DispatchMessageW(&message);
    }
}

std::string AnnouncementsJson()
{
    EnterCriticalSection(&announcementLock);
    const std::wstring name = lastAnnouncedName;
    const std::wstring value = lastAnnouncedValue;
    LeaveCriticalSection(&announcementLock);
    return "{\"count\":" + std::to_string(announcementCount.load()) + ",\"name\":" + Quoted(Utf8(name)) +
           ",\"value\":" + Quoted(Utf8(value)) + "}";
}

std::string AccessibleJson(std::string_view name)
{
    const HWND form = FindForm();
    const HWND control = form != nullptr ? ControlNamed(form, name) : nullptr;
    if (control == nullptr) {
        return "{\"found\":false}";
    }
    IAccessible* accessible = nullptr;
    const HRESULT result = AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                                      reinterpret_cast<void**>(&accessible));
    if (FAILED(result)) {
        return "{\"found\":false,\"error\":" + std::to_string(static_cast<unsigned long>(result)) + "}";
    }
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    const auto text = [&](auto get) {
        BSTR value = nullptr;
        std::string utf8;
        if ((accessible->*get)(self, &value) == S_OK && value != nullptr) {
            utf8 = Utf8(value);
            SysFreeString(value);
        }
        return Quoted(utf8);
    };
    VARIANT role{};
    accessible->get_accRole(self, &role);
    std::ostringstream json;
    json << "{\"found\":true,\"name\":" << text(&IAccessible::get_accName)
         << ",\"value\":" << text(&IAccessible::get_accValue) << ",\"role\":" << (role.vt == VT_I4 ? role.lVal : -1)
         << "}";
    accessible->Release();
    return json.str();
}

PROCESS_INFORMATION launched{};

std::string Launch(const std::string& show, const std::string& path)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (show != "none") {
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = static_cast<WORD>(std::stoi(show));
    }
    std::wstring commandLine = L"\"" + Wide(path) + L"\"";
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &launched)) {
        return "{\"launched\":false,\"error\":" + std::to_string(GetLastError()) + "}";
    }
    WaitForInputIdle(launched.hProcess, 30000);
    return "{\"launched\":true,\"pid\":" + std::to_string(launched.dwProcessId) + "}";
}

std::string WaitForExit()
{
    if (WaitForSingleObject(launched.hProcess, 30000) != WAIT_OBJECT_0) {
        return "{\"exited\":false}";
    }
    DWORD code = 0;
    GetExitCodeProcess(launched.hProcess, &code);
    CloseHandle(launched.hProcess);
    CloseHandle(launched.hThread);
    launched = {};
    return "{\"exited\":true,\"code\":" + std::to_string(code) + "}";
}

// A message sent to the program and waited for, as the system sends it.
std::string Send(const std::string& what)
{
    const HWND form = FindForm();
    const HWND application = form != nullptr ? GetWindow(form, GW_OWNER) : nullptr;
    DWORD_PTR answer = 0;
    LRESULT sent = 0;
    const auto send = [&](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        sent = SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, 10000, &answer);
    };
    if (what == "close") {
        send(form, WM_CLOSE, 0, 0);
    } else if (what == "close-from-taskbar") {
        send(application, WM_SYSCOMMAND, SC_CLOSE, 0);
    } else if (what == "minimize") {
        send(form, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    } else if (what == "minimize-from-taskbar") {
        send(application, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    } else if (what == "restore-from-taskbar") {
        send(application, WM_SYSCOMMAND, SC_RESTORE, 0);
    } else if (what == "query-end-session") {
        send(form, WM_QUERYENDSESSION, 0, 0);
        const DWORD_PTR formAnswer = answer;
        send(application, WM_QUERYENDSESSION, 0, 0);
        return "{\"form\":" + std::to_string(formAnswer) + ",\"application\":" + std::to_string(answer) + "}";
    } else if (what == "end-session") {
        send(application, WM_ENDSESSION, TRUE, 0);
    } else if (what == "setting-change") {
        send(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
    } else if (what == "taskbar-created") {
        send(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    } else {
        return "{\"error\":\"unknown message\"}";
    }
    return "{\"sent\":" + Bool(sent != 0) + ",\"answer\":" + std::to_string(answer) + "}";
}

std::string SetDecimalSeparator(const std::string& separator)
{
    return "{\"set\":" + Bool(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, Wide(separator).c_str())) + "}";
}

std::string ClipboardJson()
{
    std::wstring text;
    if (OpenClipboard(nullptr)) {
        if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
            if (const auto* characters = static_cast<const wchar_t*>(GlobalLock(data))) {
                text = characters;
                GlobalUnlock(data);
            }
        }
        CloseClipboard();
    }
    return "{\"text\":" + Quoted(Utf8(text)) + "}";
}

// The icon group MAINICON of a program (each image's size and colour
// depth), its file version and its manifest.
std::string ResourcesJson(const std::string& path)
{
    const HMODULE program =
        LoadLibraryExW(Wide(path).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (program == nullptr) {
        return "{\"loaded\":false}";
    }
    std::string icons = "[";
    if (const HRSRC group = FindResourceW(program, L"MAINICON", RT_GROUP_ICON)) {
        const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(program, group)));
        const WORD count = *reinterpret_cast<const WORD*>(bytes + 4);
        for (WORD index = 0; index < count; ++index) {
            const BYTE* entry = bytes + 6 + 14 * index;
            const int size = entry[0] == 0 ? 256 : entry[0];
            const WORD bits = *reinterpret_cast<const WORD*>(entry + 6);
            icons += (icons.size() > 1 ? ",[" : "[") + std::to_string(size) + "," + std::to_string(bits) + "]";
        }
    }
    icons += "]";
    std::string version;
    if (const HRSRC info = FindResourceW(program, MAKEINTRESOURCEW(1), RT_VERSION)) {
        const void* block = LockResource(LoadResource(program, info));
        std::vector<BYTE> copy(static_cast<const BYTE*>(block),
                               static_cast<const BYTE*>(block) + SizeofResource(program, info));
        void* fixed = nullptr;
        UINT length = 0;
        if (VerQueryValueW(copy.data(), L"\\", &fixed, &length) && length >= sizeof(VS_FIXEDFILEINFO)) {
            const auto* file = static_cast<const VS_FIXEDFILEINFO*>(fixed);
            version = std::to_string(HIWORD(file->dwFileVersionMS)) + "." +
                      std::to_string(LOWORD(file->dwFileVersionMS)) + "." +
                      std::to_string(HIWORD(file->dwFileVersionLS)) + "." +
                      std::to_string(LOWORD(file->dwFileVersionLS));
        }
    }
    std::string manifest;
    if (const HRSRC resource = FindResourceW(program, MAKEINTRESOURCEW(1), RT_MANIFEST)) {
        const auto* text = static_cast<const char*>(LockResource(LoadResource(program, resource)));
        manifest.assign(text, SizeofResource(program, resource));
    }
    FreeLibrary(program);
    return "{\"loaded\":true,\"icons\":" + icons + ",\"version\":" + Quoted(version) +
           ",\"manifest\":" + Quoted(manifest) + "}";
}

std::string FillClipboard(const std::string& arguments)
{
    std::istringstream words(arguments);
    std::size_t count = 0;
    words >> count;
    std::string text;
    std::getline(words >> std::ws, text);
    const std::wstring piece = Wide(text);
    std::wstring filled;
    for (std::size_t index = 0; index < count; ++index) {
        filled += piece;
    }
    bool placed = false;
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        const std::size_t bytes = (filled.size() + 1) * sizeof(wchar_t);
        if (const HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
            std::memcpy(GlobalLock(data), filled.c_str(), bytes);
            GlobalUnlock(data);
            placed = SetClipboardData(CF_UNICODETEXT, data) != nullptr;
        }
        CloseClipboard();
    }
    return "{\"placed\":" + Bool(placed) + "}";
}

std::string Answer(const std::string& line)
{
    std::istringstream words(line);
    std::string command;
    words >> command;
    std::string rest;
    std::getline(words >> std::ws, rest);
    if (command == "form") {
        return FormJson();
    }
    if (command == "box") {
        return BoxJson();
    }
    if (command == "accessible") {
        return AccessibleJson(rest);
    }
    if (command == "announcements") {
        return AnnouncementsJson();
    }
    if (command == "launch") {
        std::istringstream arguments(rest);
        std::string show;
        arguments >> show;
        std::string path;
        std::getline(arguments >> std::ws, path);
        return Launch(show, path);
    }
    if (command == "exit") {
        return WaitForExit();
    }
    if (command == "send") {
        return Send(rest);
    }
    if (command == "decimal") {
        return SetDecimalSeparator(rest);
    }
    if (command == "clipboard") {
        return ClipboardJson();
    }
    if (command == "fill") {
        return FillClipboard(rest);
    }
    if (command == "resources") {
        return ResourcesJson(rest);
    }
    return "{\"error\":" + Quoted("unknown command " + command) + "}";
}

}  // namespace

int main()
{
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stdin), _O_BINARY);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    InitializeCriticalSection(&announcementLock);
    std::thread(WatchAnnouncements).detach();
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line == "quit") {
            break;
        }
        std::cout << Answer(line) << '\n' << std::flush;
    }
    // A program the test left running, when it failed, ends with the probe.
    if (launched.hProcess != nullptr) {
        TerminateProcess(launched.hProcess, 1);
    }
    return 0;
}
