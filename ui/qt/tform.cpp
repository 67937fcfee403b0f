// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "ui/qt/tform.h"

#include "ui/qt/design_font.h"
#include "ui/qt/tlabel.h"

#include <QApplication>
#include <QChildEvent>
#include <QCloseEvent>
#include <QClipboard>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace {

// How far to scroll so that [start, end] lies within [0, visibleEnd]; the
// start wins when both cannot be seen.
int ShiftToShow(int start, int end, int visibleEnd)
{
    int shift = end > visibleEnd ? end - visibleEnd : 0;
    if (start - shift < 0) {
        shift = start;
    }
    return shift;
}

// An arrow of a bar moves the content by a line of text.
void ConfigureScrollBar(QScrollBar* bar, bool needed, int extent, int visible, int line)
{
    bar->setRange(0, needed ? extent - visible : 0);
    bar->setSingleStep(line);
    bar->setPageStep(std::max(visible, 1));
    bar->setVisible(needed);
    bar->raise();
}

}  // namespace

TForm::TForm(QWidget* parent) : QWidget(parent, Qt::Window)
{
    horizontal_ = new QScrollBar(Qt::Horizontal);
    vertical_ = new QScrollBar(Qt::Vertical);
    for (QScrollBar* bar : {horizontal_, vertical_}) {
        bar->setFocusPolicy(Qt::NoFocus);
        bar->setParent(this);
        bar->hide();
        connect(bar, &QScrollBar::valueChanged, this,
                [this] { ScrollContentTo({horizontal_->value(), vertical_->value()}); });
    }
    corner_ = new QWidget(this);
    corner_->setAutoFillBackground(true);
    corner_->hide();
    // A control reached by keyboard in a scrolled window is scrolled into view.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* focused) {
        if (focused != nullptr && focused->parent() == this && IsControl(focused)) {
            ScrollIntoView(*focused);
        }
    });
}

void TForm::setOuterGeometry(const QRect& geometry)
{
    outerGeometry_ = geometry;
    outerSizeFitted_ = false;
    move(geometry.topLeft());
    resize(geometry.size());
}

bool TForm::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FontChange:
        UseDesignFontOnThisSystem();
        break;
    case QEvent::Move:
        FitOuterSize();
        break;
    case QEvent::WindowActivate:
        FitOuterSize();
        if (!activatedBefore_) {
            activatedBefore_ = true;
            FocusFirstControl();
        }
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

// While a modal box is open the window takes no input, a request to close
// it included, whoever sends it: the window system does on some platforms
// (Qt's Wayland client) whatever the box.
void TForm::closeEvent(QCloseEvent* event)
{
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal != this) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

bool TForm::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy) &&
            (CopyLabelSelection() || (!FocusedFieldHasSelection() && CopyWholeSelectableCaption()))) {
            event->accept();
            return true;
        }
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        if (IsControl(watched)) {
            UpdateScrollBars();
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void TForm::childEvent(QChildEvent* event)
{
    if (event->added() && IsControl(event->child())) {
        event->child()->installEventFilter(this);
    }
    if (event->polished() && IsControl(event->child())) {
        WatchSelections(event->child());
    }
    if (event->removed()) {
        UpdateScrollBars();
    }
    QWidget::childEvent(event);
}

void TForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    UpdateScrollBars();
}

void TForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Controls that moved while the window was hidden sent no events.
    UpdateScrollBars();
}

// The wheel over any part of the window that does not take it itself
// scrolls the content: up and down where the vertical bar shows, otherwise
// and for a sideways wheel left and right.
void TForm::wheelEvent(QWheelEvent* event)
{
    const bool sideways = event->angleDelta().x() != 0 && event->angleDelta().y() == 0;
    QScrollBar* bar = nullptr;
    if (vertical_->isVisible() && !(sideways && horizontal_->isVisible())) {
        bar = vertical_;
    } else if (horizontal_->isVisible()) {
        bar = horizontal_;
    }
    if (bar == nullptr) {
        QWidget::wheelEvent(event);
        return;
    }
    QCoreApplication::sendEvent(bar, event);
}

// A dialog parented to the form, such as the error box, is a window of its
// own and no part of the form's content.
bool TForm::IsControl(const QObject* child) const
{
    return child->isWidgetType() && !static_cast<const QWidget*>(child)->isWindow() && child != horizontal_ &&
           child != vertical_ && child != corner_;
}

// Called once a control is complete: when it is first polished.
void TForm::WatchSelections(QObject* control)
{
    if (auto* label = qobject_cast<TLabel*>(control)) {
        connect(label, &TLabel::SelectionMade, this, [this, label] { selectedLabel_ = label; });
    } else if (auto* field = qobject_cast<QLineEdit*>(control)) {
        connect(field, &QLineEdit::selectionChanged, this, [this, field] {
            if (field->hasSelectedText()) {
                selectedLabel_ = nullptr;
            }
        });
    }
}

bool TForm::CopyLabelSelection()
{
    if (selectedLabel_ == nullptr || !selectedLabel_->hasSelection()) {
        return false;
    }
    QGuiApplication::clipboard()->setText(selectedLabel_->selectedCaption());
    return true;
}

bool TForm::FocusedFieldHasSelection() const
{
    const auto* field = qobject_cast<const QLineEdit*>(focusWidget());
    return field != nullptr && field->hasSelectedText();
}

// The caption that can be selected with the mouse, whole, when nothing is
// selected: the keyboard's way to copy it, since it takes no focus.
bool TForm::CopyWholeSelectableCaption()
{
    for (const TLabel* label : findChildren<TLabel*>(Qt::FindDirectChildrenOnly)) {
        if (label->isSelectable() && label->isVisible() && !label->text().isEmpty()) {
            QGuiApplication::clipboard()->setText(label->text());
            return true;
        }
    }
    return false;
}

QSize TForm::ContentExtent() const
{
    QSize extent(0, 0);
    for (const QObject* child : children()) {
        if (!IsControl(child)) {
            continue;
        }
        const auto* control = static_cast<const QWidget*>(child);
        if (control->isHidden()) {
            continue;
        }
        const QRect designed = control->geometry().translated(scrollOffset_);
        extent = extent.expandedTo(QSize(designed.right() + 1, designed.bottom() + 1));
    }
    return extent;
}

void TForm::UpdateScrollBars()
{
    if (updatingScrollBars_) {
        return;
    }
    const QScopedValueRollback guard(updatingScrollBars_, true);

    const QSize extent = ContentExtent();
    const QSize area = size();
    const int barWidth = vertical_->sizeHint().width();
    const int barHeight = horizontal_->sizeHint().height();

    // A bar takes room from the other direction and may make that one needed.
    bool horizontalNeeded = area.width() < extent.width();
    bool verticalNeeded = area.height() < extent.height();
    if (horizontalNeeded && !verticalNeeded) {
        verticalNeeded = area.height() - barHeight < extent.height();
    }
    if (verticalNeeded && !horizontalNeeded) {
        horizontalNeeded = area.width() - barWidth < extent.width();
    }
    const QSize client(area.width() - (verticalNeeded ? barWidth : 0),
                       area.height() - (horizontalNeeded ? barHeight : 0));

    horizontal_->setGeometry(0, client.height(), client.width(), barHeight);
    vertical_->setGeometry(client.width(), 0, barWidth, client.height());
    const int line = fontMetrics().height();
    ConfigureScrollBar(horizontal_, horizontalNeeded, extent.width(), client.width(), line);
    ConfigureScrollBar(vertical_, verticalNeeded, extent.height(), client.height(), line);
    corner_->setGeometry(client.width(), client.height(), barWidth, barHeight);
    corner_->setVisible(horizontalNeeded && verticalNeeded);
    corner_->raise();
    ScrollContentTo({horizontal_->value(), vertical_->value()});
}

void TForm::ScrollContentTo(QPoint offset)
{
    if (offset == scrollOffset_) {
        return;
    }
    const QScopedValueRollback guard(updatingScrollBars_, true);
    const QPoint shift = scrollOffset_ - offset;
    scrollOffset_ = offset;
    for (QObject* child : children()) {
        if (IsControl(child)) {
            auto* control = static_cast<QWidget*>(child);
            control->move(control->pos() + shift);
        }
    }
}

void TForm::ScrollIntoView(const QWidget& control)
{
    const QRect place = control.geometry();
    const int visibleRight = width() - (vertical_->isVisible() ? vertical_->width() : 0) - 1;
    const int visibleBottom = height() - (horizontal_->isVisible() ? horizontal_->height() : 0) - 1;
    horizontal_->setValue(horizontal_->value() + ShiftToShow(place.left(), place.right(), visibleRight));
    vertical_->setValue(vertical_->value() + ShiftToShow(place.top(), place.bottom(), visibleBottom));
}

void TForm::UseDesignFontOnThisSystem()
{
    const QFont drawable = DesignFontOnThisSystem(font());
    if (drawable != font()) {
        setFont(drawable);
    }
}

// The frame is the window manager's and known only once it has framed the
// window, which it does before the window is first drawn; a window that is
// activated without a frame has none.
void TForm::FitOuterSize()
{
    if (outerSizeFitted_ || outerGeometry_.isNull() || !isVisible()) {
        return;
    }
    const QSize frame = frameGeometry().size() - size();
    if (frame.isEmpty() && !isActiveWindow()) {
        return;
    }
    outerSizeFitted_ = true;
    resize(outerGeometry_.size() - frame);
}

// Done on the first activation, not on show: only an active window's
// control receives the focus event. The focus comes with the window, and
// a field's text is selected only afterwards, so that a screen reader
// hears of the focus first and names the field.
void TForm::FocusFirstControl()
{
    for (QWidget* next = nextInFocusChain(); next != this; next = next->nextInFocusChain()) {
        if (next->isVisibleTo(this) && next->isEnabled() && (next->focusPolicy() & Qt::TabFocus) != 0) {
            next->setFocus(Qt::ActiveWindowFocusReason);
            if (auto* field = qobject_cast<QLineEdit*>(next)) {
                field->selectAll();
            }
            return;
        }
    }
}
