// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>

class QScrollBar;
class TLabel;

// A top-level window laid out in pixels at 96 pixels per inch. Its controls
// keep their places when it is resized; when the client area is narrower or
// lower than the right or bottom edge of its controls, scroll bars appear
// and scroll the controls, also by the mouse wheel over the window; a
// control that takes the focus is scrolled into view. The focus starts in the first control of the tab order, a field's
// text selected as if it were entered by Tab. The copy key copies the selection made last
// in the window: a label's, until a field's selection is made after it; with
// nothing selected there nor in the focused control, the whole text of the
// first selectable label that shows one.
// While a modal box is open, a request to close the window is refused.
class TForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QRect outerGeometry READ outerGeometry WRITE setOuterGeometry)

public:
    explicit TForm(QWidget* parent = nullptr);

    // The designed place and size of the window, its frame included.
    QRect outerGeometry() const { return outerGeometry_; }
    void setOuterGeometry(const QRect& geometry);

    QScrollBar* HorizontalScrollBar() const { return horizontal_; }
    QScrollBar* VerticalScrollBar() const { return vertical_; }
    // Fills the corner where the two bars meet, over the content.
    QWidget* ScrollCorner() const { return corner_; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void childEvent(QChildEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    bool IsControl(const QObject* child) const;
    void WatchSelections(QObject* control);
    bool CopyLabelSelection();
    bool FocusedFieldHasSelection() const;
    bool CopyWholeSelectableCaption();
    QSize ContentExtent() const;
    void UpdateScrollBars();
    void ScrollContentTo(QPoint offset);
    void ScrollIntoView(const QWidget& control);
    void UseDesignFontOnThisSystem();
    void FitOuterSize();
    void FocusFirstControl();

    QScrollBar* horizontal_ = nullptr;
    QScrollBar* vertical_ = nullptr;
    QWidget* corner_ = nullptr;
    QPoint scrollOffset_;
    QPointer<TLabel> selectedLabel_;
    QRect outerGeometry_;
    bool outerSizeFitted_ = false;
    bool activatedBefore_ = false;
    bool updatingScrollBars_ = false;
};
