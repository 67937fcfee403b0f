// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "ui/win32/accessibility.h"

#include <initguid.h>

#include <oleacc.h>

namespace {

// UI Automation's LiveSetting property, which the MSAA proxies take as
// an annotation; mingw-w64's headers do not name it.
DEFINE_GUID(kLiveSettingProperty, 0xc12bcd8e, 0x2a8e, 0x4950, 0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb);
// LiveSetting's value Polite: read out once the reader is done speaking.
constexpr LONG kPolite = 1;

const DWORD kClient = static_cast<DWORD>(OBJID_CLIENT);

}  // namespace

AccessibleAnnotations::AccessibleAnnotations()
{
    void* services = nullptr;
    if (SUCCEEDED(
            CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices, &services))) {
        services_ = static_cast<IAccPropServices*>(services);
    }
}

AccessibleAnnotations::~AccessibleAnnotations()
{
    if (services_ != nullptr) {
        services_->Release();
    }
}

void AccessibleAnnotations::SetName(HWND control, const std::wstring& name)
{
    if (services_ != nullptr) {
        services_->SetHwndPropStr(control, kClient, CHILDID_SELF, PROPID_ACC_NAME, name.c_str());
    }
}

void AccessibleAnnotations::MakeLiveRegion(HWND control)
{
    if (services_ != nullptr) {
        VARIANT polite{};
        polite.vt = VT_I4;
        polite.lVal = kPolite;
        services_->SetHwndProp(control, kClient, CHILDID_SELF, kLiveSettingProperty, polite);
    }
}

void AccessibleAnnotations::Remove(HWND control)
{
    if (services_ != nullptr) {
        const MSAAPROPID annotated[] = {PROPID_ACC_NAME, kLiveSettingProperty};
        services_->ClearHwndProps(control, kClient, CHILDID_SELF, annotated, 2);
    }
}

void AnnounceLiveRegion(HWND control)
{
    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, control, OBJID_CLIENT, CHILDID_SELF);
}
