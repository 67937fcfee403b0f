// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include "ui/qt/accessible_text.h"

class TEdit;

// An input field as assistive technology sees it: editable text named by
// its caption, whose text can be read by character, word, sentence or line
// at every offset, and whose caret, selection and text can be read and
// set. Qt's own interface for a line edit never answers some of those
// questions, which leaves the window unresponsive while a screen reader
// waits for the answer.
class AccessibleEdit : public AccessibleText, public QAccessibleEditableTextInterface {
public:
    explicit AccessibleEdit(TEdit* edit);

    // The line's text by offsets stays callable beside the text by kind.
    using AccessibleText::text;
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text kind, const QString& text) override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    void removeSelection(int selectionIndex) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    void scrollToSubstring(int startIndex, int endIndex) override;

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    TEdit* Edit() const;
    QString Line() const override;
    Range SelectedRange() const override;
    void Select(int from, int to) override;
    Place LinePlace() const override;
};
