// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "ui/qt/accessible_text.h"

#include "ui/qt/line_segments.h"

#include <QWidget>
#include <QtMath>

#include <algorithm>
#include <cstdlib>

AccessibleText::AccessibleText(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

int AccessibleText::Offset(int offset) const
{
    if (offset == -2) {
        return cursorPosition();
    }
    if (offset == -1) {
        return characterCount();
    }
    return std::clamp(offset, 0, characterCount());
}

void* AccessibleText::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

void AccessibleText::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
    if (selectionIndex == 0 && selectionCount() == 1) {
        const Range selected = SelectedRange();
        *startOffset = selected.from;
        *endOffset = selected.to;
    }
}

int AccessibleText::selectionCount() const
{
    const Range selected = SelectedRange();
    return selected.to > selected.from ? 1 : 0;
}

// The line holds one selection at most; a new one replaces it.
void AccessibleText::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void AccessibleText::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0) {
        Select(Offset(startOffset), Offset(endOffset));
    }
}

// Reading starts at the beginning of a line without a caret.
int AccessibleText::cursorPosition() const
{
    return 0;
}

void AccessibleText::setCursorPosition(int) {}

QString AccessibleText::text(int startOffset, int endOffset) const
{
    const int start = Offset(startOffset);
    const int end = Offset(endOffset);
    if (end < start) {
        return {};
    }
    return Line().mid(start, end - start);
}

int AccessibleText::characterCount() const
{
    return static_cast<int>(Line().size());
}

const LinePositions& AccessibleText::Positions() const
{
    const QString line = Line();
    if (!positions_.Measures(line, widget()->font())) {
        positions_ = LinePositions(line, widget()->font());
    }
    return positions_;
}

// The characters [from, to) on the screen.
QRect AccessibleText::Extents(int from, int to) const
{
    const Place place = LinePlace();
    const int left = qRound(place.start + Positions().X(from));
    const int right = qRound(place.start + Positions().X(to));
    return QRect(widget()->mapToGlobal(QPoint(std::min(left, right), place.top)),
                 QSize(std::abs(right - left), place.height));
}

QRect AccessibleText::characterRect(int offset) const
{
    if (offset < 0 || offset >= characterCount()) {
        return {};
    }
    return Extents(offset, offset + 1);
}

QRect AccessibleText::rangeRect(int startOffset, int endOffset) const
{
    const int from = Offset(startOffset);
    const int to = Offset(endOffset);
    if (to <= from) {
        return {};
    }
    return Extents(from, to);
}

// Only what the control shows can be pointed at.
int AccessibleText::offsetAtPoint(const QPoint& point) const
{
    const QPoint local = widget()->mapFromGlobal(point);
    if (!widget()->rect().contains(local)) {
        return -1;
    }
    return Positions().OffsetAt(local.x() - LinePlace().start);
}

// The whole line is in view.
void AccessibleText::scrollToSubstring(int, int) {}

// Plain text: no attributes, one run over the whole text.
QString AccessibleText::attributes(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

QString AccessibleText::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                         int* endOffset) const
{
    return LineSegment(Line(), Offset(offset), boundaryType, LineSegmentPlace::Before, startOffset, endOffset);
}

QString AccessibleText::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                        int* endOffset) const
{
    return LineSegment(Line(), Offset(offset), boundaryType, LineSegmentPlace::After, startOffset, endOffset);
}

QString AccessibleText::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                     int* endOffset) const
{
    return LineSegment(Line(), Offset(offset), boundaryType, LineSegmentPlace::At, startOffset, endOffset);
}
