// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include "ui/core/show_call_cost.h"
#include "ui/win32/tcontrol.h"

#include <string>

// An input field: the system's edit control, in the system's window
// colour, taking text of any length. Entered by the keyboard it has its
// whole text selected (the form does that), by a click it does not. The
// keypad's decimal key types the decimal separator in force, whatever the
// keyboard layout prints on it.
class TEdit : public TControl, public callcost::TextSource {
public:
    TEdit(TForm& form, const callcost::design::ControlDesign& design, int id);

    std::wstring Text() const;
    std::string Utf8Text() const override;
    void SelectAll();

protected:
    std::optional<LRESULT> Message(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool decimalKeyDown_ = false;
};
