// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "accessible_label.h"

#include "tlabel.h"

#include <QFontMetrics>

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
QRect AccessibleLabel::characterRect(int offset) const
{
    const QString text = Label()->text();
    if (offset < 0 || offset >= text.size()) {
        return {};
    }
    const QFontMetrics metrics = Label()->fontMetrics();
    const int left = metrics.horizontalAdvance(text.left(offset));
    const int width = metrics.horizontalAdvance(text.mid(offset, 1));
    return QRect(Label()->mapToGlobal(QPoint(left, 0)), QSize(width, Label()->height()));
}
