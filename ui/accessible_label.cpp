// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "accessible_label.h"

#include "line_segments.h"
#include "tlabel.h"

#include <QFontMetrics>

AccessibleLabel::AccessibleLabel(TLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

TLabel* AccessibleLabel::Label() const
{
    return static_cast<TLabel*>(widget());
}

QString AccessibleLabel::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Name && Label()->accessibleName().isEmpty()) {
        return Label()->text();
    }
    return QAccessibleWidget::text(kind);
}

void* AccessibleLabel::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

void AccessibleLabel::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
    if (selectionIndex == 0 && Label()->hasSelection()) {
        *startOffset = Label()->selectionFrom();
        *endOffset = Label()->selectionTo();
    }
}

int AccessibleLabel::selectionCount() const
{
    return Label()->hasSelection() ? 1 : 0;
}

// A label holds one selection at most; a new one replaces it.
void AccessibleLabel::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void AccessibleLabel::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0) {
        Label()->selectCaption(0, 0);
    }
}

// Only a caption the user may select can be selected from outside.
void AccessibleLabel::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0 && Label()->isSelectable()) {
        Label()->selectCaption(startOffset, endOffset);
    }
}

// Static text has no caret; reading starts at its beginning.
int AccessibleLabel::cursorPosition() const
{
    return 0;
}

void AccessibleLabel::setCursorPosition(int) {}

QString AccessibleLabel::text(int startOffset, int endOffset) const
{
    if (startOffset < 0 || endOffset < startOffset) {
        return {};
    }
    return Label()->text().mid(startOffset, endOffset - startOffset);
}

int AccessibleLabel::characterCount() const
{
    return static_cast<int>(Label()->text().size());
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

int AccessibleLabel::offsetAtPoint(const QPoint& point) const
{
    for (int offset = 0; offset < characterCount(); ++offset) {
        if (characterRect(offset).contains(point)) {
            return offset;
        }
    }
    return -1;
}

void AccessibleLabel::scrollToSubstring(int, int) {}

// Plain text: no attributes, one run over the whole text.
QString AccessibleLabel::attributes(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

QString AccessibleLabel::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                          int* endOffset) const
{
    return LineSegment(Label()->text(), offset, boundaryType, LineSegmentPlace::Before, startOffset, endOffset);
}

QString AccessibleLabel::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                         int* endOffset) const
{
    return LineSegment(Label()->text(), offset, boundaryType, LineSegmentPlace::After, startOffset, endOffset);
}

QString AccessibleLabel::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                      int* endOffset) const
{
    return LineSegment(Label()->text(), offset, boundaryType, LineSegmentPlace::At, startOffset, endOffset);
}
