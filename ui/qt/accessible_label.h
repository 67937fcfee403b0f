// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include "ui/qt/accessible_text.h"

class TLabel;

// A label as assistive technology sees it: a piece of static text named by
// its text, whose text can be read by character, word, sentence or line at
// every offset and whose selection can be read and set, so that a screen reader can review it and
// follow its changes as text changes.
class AccessibleLabel : public AccessibleText {
public:
    explicit AccessibleLabel(TLabel* label);

    // The line's text by offsets stays callable beside the text by kind.
    using AccessibleText::text;
    QString text(QAccessible::Text kind) const override;

    void removeSelection(int selectionIndex) override;

private:
    TLabel* Label() const;
    QString Line() const override;
    Range SelectedRange() const override;
    void Select(int from, int to) override;
    Place LinePlace() const override;
};
