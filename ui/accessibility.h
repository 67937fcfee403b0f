// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

// Makes assistive technology see each form as a window (a frame) and each
// caption as text it can read: installed once, before any window is made.
void InstallAccessibleInterfaces();
