// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include "ui/core/show_call_cost.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPoint>

#include <string_view>

class Announcer;

// A caption: one line of plain text that is always exactly as large as its
// text (one space wide while empty) and never takes the keyboard focus.
// A selectable caption can be selected with the mouse (a drag selects what
// it passes over, a double or triple click the whole line), which also
// gives the selection to the window system's primary selection, and its context menu
// copies the selection or selects the whole text.
//
// An announced caption also has each text it is given read out by a
// screen reader at once, wherever the focus is, also when it is the same
// text again.
//
// The selection is the caption's own rather than QLabel's text control:
// that control tells assistive technology of its text anew at every
// layout, where a caption's text changes once per new text.
class TLabel : public QLabel, public callcost::CaptionTarget {
    Q_OBJECT
    Q_PROPERTY(bool selectable READ isSelectable WRITE setSelectable)
    Q_PROPERTY(bool announced READ isAnnounced WRITE setAnnounced)

public:
    explicit TLabel(QWidget* parent = nullptr);

    // Sets the text and resizes to it; a QLabel alone keeps its old size.
    // Assistive technology is told of a new text once.
    void setCaption(const QString& caption);
    void SetUtf8Caption(std::string_view caption) override;

    bool isSelectable() const { return selectable_; }
    void setSelectable(bool selectable);

    bool isAnnounced() const { return announcer_ != nullptr; }
    void setAnnounced(bool announced);

    // The selected characters, [selectionFrom(), selectionTo()).
    int selectionFrom() const { return selectionFrom_; }
    int selectionTo() const { return selectionTo_; }
    bool hasSelection() const { return selectionTo_ > selectionFrom_; }
    QString selectedCaption() const;
    void selectCaption(int from, int to);

signals:
    // The user selected some of the text, with the mouse or the menu.
    void SelectionMade();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void FitToText();
    int OffsetAt(int x) const;
    int XOf(int offset) const;
    void UserSelected();
    void UserSelectedAll();

    bool selectable_ = false;
    Announcer* announcer_ = nullptr;
    int anchor_ = -1;
    QElapsedTimer sinceDoubleClick_;
    QPoint doubleClickedAt_;
    int selectionFrom_ = 0;
    int selectionTo_ = 0;
};
