// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include "ui/core/show_call_cost.h"
#include "ui/win32/tcontrol.h"

#include <string>
#include <string_view>

// A caption: one line of plain text, always exactly as large as its text
// (one space wide while empty), drawn in the window's colour, taking no
// focus by the keyboard. A selectable caption is a read-only edit control
// without a border: its text can be selected with the mouse and copied
// with Ctrl+C or its context menu, as in any of the system's windows. An
// announced caption is a live region: screen readers read out each text
// it is given, also the same text again.
class TLabel : public TControl, public callcost::CaptionTarget {
public:
    TLabel(TForm& form, const callcost::design::ControlDesign& design, int id);

    std::wstring Caption() const;
    void SetCaption(const std::wstring& caption);
    void SetUtf8Caption(std::string_view caption) override;

    RECT PlaceAt(UINT dpi) const override;
    void SetFont(HFONT font) override;

private:
    SIZE TextSize() const;
};
