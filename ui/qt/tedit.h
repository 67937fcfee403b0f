// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include "ui/core/show_call_cost.h"

#include <QLineEdit>

#include <optional>
#include <string>

// An input field. Its whole text is selected when it is entered by Tab,
// Backtab or a shortcut and not on a click, as in any Qt line edit, but
// only once the focus has been told to assistive technology: a screen
// reader that hears of the new caret and selection before the focus
// follows them into the field without naming it. Input that arrives in the
// meantime finds the text selected already. Leaving the field keeps its
// selection, however the focus goes, so that nothing is told of a change
// the user did not make. The keypad's decimal key types the decimal
// separator in force whatever the keyboard layout prints on it. Shift+F10
// opens the context menu, as the Menu key does.
class TEdit : public QLineEdit, public callcost::TextSource {
    Q_OBJECT

public:
    explicit TEdit(QWidget* parent = nullptr);

    std::string Utf8Text() const override;
    // Where the field shows its text: inside its frame and margins.
    QRect textPlace() const;
    // Where the caret stands, from the field's left edge. Finding it takes
    // as long as the text, so it is remembered until the field is painted
    // again (painting scrolls the text), its text changes or the caret
    // moves.
    int caretX();

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void SelectAllOnEntry();
    void OpenContextMenuAtCaret(Qt::KeyboardModifiers modifiers);

    bool selectAllOnEntry_ = false;
    std::optional<int> caretX_;
};
