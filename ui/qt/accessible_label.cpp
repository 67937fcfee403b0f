// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "ui/qt/accessible_label.h"

#include "ui/qt/tlabel.h"

AccessibleLabel::AccessibleLabel(TLabel* label) : AccessibleText(label, QAccessible::StaticText) {}

TLabel* AccessibleLabel::Label() const
{
    return static_cast<TLabel*>(widget());
}

QString AccessibleLabel::Line() const
{
    return Label()->text();
}

AccessibleText::Range AccessibleLabel::SelectedRange() const
{
    return {Label()->selectionFrom(), Label()->selectionTo()};
}

QString AccessibleLabel::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Name && Label()->accessibleName().isEmpty()) {
        return Label()->text();
    }
    return QAccessibleWidget::text(kind);
}

void AccessibleLabel::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0) {
        Label()->selectCaption(0, 0);
    }
}

// Only a caption the user may select can be selected from outside.
void AccessibleLabel::Select(int from, int to)
{
    if (Label()->isSelectable()) {
        Label()->selectCaption(from, to);
    }
}

// The text stands on one line from the label's left edge.
AccessibleText::Place AccessibleLabel::LinePlace() const
{
    return {0, 0, Label()->height()};
}
