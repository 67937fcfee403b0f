// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include "ui/win32/tcontrol.h"

// A push button that is never a default or cancel button. Besides the
// mouse and Space it is pressed by Enter without Shift, Ctrl or Alt while
// it has the focus, and the arrow keys move the focus along the tab
// order. A press calls the OnClick handler; an exception that leaves the
// handler goes to the application's error box.
class TButton : public TControl {
public:
    TButton(TForm& form, const callcost::design::ControlDesign& design, int id);

    void SetOnClick(TNotifyEvent handler) { onClick_ = std::move(handler); }
    void Click();

    void Notified(WORD code) override;

protected:
    std::optional<LRESULT> Message(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    TNotifyEvent onClick_;
};
