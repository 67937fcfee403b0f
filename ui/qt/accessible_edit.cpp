// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "ui/qt/accessible_edit.h"

#include "ui/qt/tedit.h"

#include <QFontMetrics>

#include <algorithm>

AccessibleEdit::AccessibleEdit(TEdit* edit) : AccessibleText(edit, QAccessible::EditableText) {}

TEdit* AccessibleEdit::Edit() const
{
    return static_cast<TEdit*>(widget());
}

QString AccessibleEdit::Line() const
{
    return Edit()->text();
}

AccessibleText::Range AccessibleEdit::SelectedRange() const
{
    if (!Edit()->hasSelectedText()) {
        return {};
    }
    return {Edit()->selectionStart(), Edit()->selectionEnd()};
}

QString AccessibleEdit::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Value) {
        return Edit()->text();
    }
    return QAccessibleWidget::text(kind);
}

void AccessibleEdit::setText(QAccessible::Text kind, const QString& text)
{
    if (kind == QAccessible::Value && !Edit()->isReadOnly()) {
        Edit()->setText(text);
        return;
    }
    QAccessibleWidget::setText(kind, text);
}

QAccessible::State AccessibleEdit::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !Edit()->isReadOnly();
    state.readOnly = Edit()->isReadOnly();
    state.selectableText = true;
    return state;
}

void* AccessibleEdit::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::EditableTextInterface) {
        return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return AccessibleText::interface_cast(type);
}

void AccessibleEdit::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0) {
        Edit()->deselect();
    }
}

void AccessibleEdit::Select(int from, int to)
{
    Edit()->setSelection(from, to - from);
}

int AccessibleEdit::cursorPosition() const
{
    return Edit()->cursorPosition();
}

void AccessibleEdit::setCursorPosition(int position)
{
    Edit()->setCursorPosition(Offset(position));
}

// The field scrolls its text; where the caret stands tells how far.
AccessibleText::Place AccessibleEdit::LinePlace() const
{
    const QRect place = Edit()->textPlace();
    const int height = Edit()->fontMetrics().height();
    return {Edit()->caretX() - Positions().X(Edit()->cursorPosition()), place.top() + (place.height() - height) / 2,
            height};
}

// The field shows the text around its caret.
void AccessibleEdit::scrollToSubstring(int startIndex, int)
{
    Edit()->setCursorPosition(Offset(startIndex));
}

void AccessibleEdit::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, QString());
}

void AccessibleEdit::insertText(int offset, const QString& text)
{
    replaceText(offset, offset, text);
}

// As an edit by the user: undoable, the caret after the new text.
void AccessibleEdit::replaceText(int startOffset, int endOffset, const QString& text)
{
    if (Edit()->isReadOnly()) {
        return;
    }
    const int start = Offset(startOffset);
    const int end = std::max(start, Offset(endOffset));
    Edit()->setSelection(start, end - start);
    Edit()->insert(text);
}
