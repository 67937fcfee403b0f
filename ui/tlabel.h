// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include <QLabel>

// A caption: one line of plain text that is always exactly as large as its
// text (one space wide while empty) and never takes the keyboard focus.
// Where its text can be selected with the mouse, its context menu copies
// the selection or selects the whole text.
class TLabel : public QLabel {
    Q_OBJECT

public:
    explicit TLabel(QWidget* parent = nullptr);

    // Sets the text and resizes to it; a QLabel alone keeps its old size.
    // Assistive technology is told of the new text.
    void setCaption(const QString& caption);

signals:
    // The user selected some of the text, with the mouse or the menu.
    void SelectionMade();

protected:
    bool event(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void FitToText();
};
