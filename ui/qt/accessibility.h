// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

// Makes assistive technology see each form as a window (a frame), each
// caption and field as text it can read at every offset, and each
// announcer as a notification, and answers where the characters of that
// text stand on the accessibility bus: installed once, before any window
// is made.
void InstallAccessibleInterfaces();
