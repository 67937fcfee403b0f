// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include "ui/tform1_design.h"

#include <windows.h>

// The form is designed in pixels at 96 pixels per inch; on other screens
// every place and size is scaled by the screen's resolution.
inline constexpr UINT kDesignedDpi = 96;

inline int Scaled(int designed, UINT dpi)
{
    return MulDiv(designed, static_cast<int>(dpi), static_cast<int>(kDesignedDpi));
}

inline RECT ScaledRect(const callcost::design::Rect& designed, UINT dpi)
{
    const int left = Scaled(designed.left, dpi);
    const int top = Scaled(designed.top, dpi);
    return {left, top, left + Scaled(designed.width, dpi), top + Scaled(designed.height, dpi)};
}
