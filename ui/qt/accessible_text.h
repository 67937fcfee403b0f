// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include "ui/qt/line_positions.h"

#include <QAccessibleWidget>

// One line of plain text as assistive technology reads it: by character,
// word, sentence or line before, at or after every offset, as one run
// without attributes, with one selection at most, and where each of its
// characters stands. The control that shows the line says what its text
// and its selection are and where the line stands in it; the rest is
// answered here, every offset taken the same way. The line has no caret
// and shows all of its text unless the control says otherwise.
class AccessibleText : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    // Both bases name a text(): the widget's by kind, the line's by offsets.
    using QAccessibleWidget::text;

    void* interface_cast(QAccessible::InterfaceType type) override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                            int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;

    // Where the characters from startOffset to endOffset stand on the
    // screen, each offset taken as Offset() takes it; an empty
    // rectangle for no characters.
    QRect rangeRect(int startOffset, int endOffset) const;

protected:
    // The selected characters, [from, to).
    struct Range {
        int from = 0;
        int to = 0;
    };

    AccessibleText(QWidget* widget, QAccessible::Role role);

    // The text the control shows.
    virtual QString Line() const = 0;
    // An empty range while nothing is selected.
    virtual Range SelectedRange() const = 0;
    // Selects [from, to), both offsets in the line.
    virtual void Select(int from, int to) = 0;

    // Where the line stands in the control: how far right of the control's
    // left edge its start is, which may be left of it, its top, its height.
    struct Place {
        qreal start = 0;
        int top = 0;
        int height = 0;
    };
    virtual Place LinePlace() const = 0;

    // The positions of the line's characters, measured anew only when its
    // text or the control's font has changed.
    const LinePositions& Positions() const;

    // An offset in the line: -2 stands for the caret, -1 for the end of the
    // text, and an offset outside the text for its nearest end.
    int Offset(int offset) const;

private:
    QRect Extents(int from, int to) const;

    mutable LinePositions positions_;
};
