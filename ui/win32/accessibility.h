// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include <windows.h>

#include <string>

struct IAccPropServices;

// What the system's accessible objects of the standard controls are told
// beyond what they find themselves, through its property services
// (oleacc's dynamic annotation), where the system offers them: a field's
// name from its label, and a caption made a live region, whose every new
// text a screen reader reads out wherever the focus is. Where the services
// are missing, the controls stay as the system presents them.
class AccessibleAnnotations {
public:
    AccessibleAnnotations();
    ~AccessibleAnnotations();
    AccessibleAnnotations(const AccessibleAnnotations&) = delete;
    AccessibleAnnotations& operator=(const AccessibleAnnotations&) = delete;

    void SetName(HWND control, const std::wstring& name);
    void MakeLiveRegion(HWND control);
    // Before the control is destroyed.
    void Remove(HWND control);

private:
    IAccPropServices* services_ = nullptr;
};

// Tells screen readers that a live region's text changed: they read it out.
void AnnounceLiveRegion(HWND control);
