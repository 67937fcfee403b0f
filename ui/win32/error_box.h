// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// The error box: the system's message box with the stop icon and one OK
// button, modal to `window` and on its screen. The text is shown as plain
// text; a text too wide for the screen is shortened in the middle for
// display, and the text the message quotes is isolated, so that it reads
// in order whatever the direction of what the user typed. Afterwards the
// control that had the focus gets it back.
void ShowErrorBox(HWND window, const std::wstring& caption, std::string_view utf8Text);
