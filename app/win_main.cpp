// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "ui/win32/tapplication.h"
#include "ui/win32/tform1.h"
#include "ui/win32/wide_text.h"

#include <windows.h>

#include <exception>

// A window that cannot be made (the system out of resources) is said in a
// box of its own, and the program ends with status 1.
int WINAPI wWinMain(HINSTANCE instance, [[maybe_unused]] HINSTANCE previous, [[maybe_unused]] PWSTR commandLine,
                    int showCommand)
{
    try {
        TApplication application(instance, showCommand);
        application.Initialize();
        application.CreateForm<TForm1>();
        return application.Run();
    } catch (const std::exception& error) {
        MessageBoxW(nullptr, WideFromUtf8(error.what()).c_str(), L"callcost", MB_OK | MB_ICONSTOP);
        return 1;
    }
}
