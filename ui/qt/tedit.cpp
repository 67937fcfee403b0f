// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "ui/qt/tedit.h"

#include "ui/qt/tapplication.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMetaObject>
#include <QStyle>
#include <QStyleOptionFrame>

#include <limits>

namespace {

// The key symbols of the keypad's decimal key, whichever the layout gives
// it: KP_Decimal or KP_Separator.
constexpr quint32 kKeypadDecimalSymbol = 0xffae;
constexpr quint32 kKeypadSeparatorSymbol = 0xffac;

// By its symbol where the window system names it, since not every one sets
// the keypad modifier (Qt's Wayland client never does), otherwise by the
// modifier.
bool IsKeypadDecimalKey(const QKeyEvent& event)
{
    const quint32 symbol = event.nativeVirtualKey();
    if (symbol == kKeypadDecimalSymbol || symbol == kKeypadSeparatorSymbol) {
        return (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == Qt::NoModifier;
    }
    return event.modifiers().testFlag(Qt::KeypadModifier) &&
           (event.key() == Qt::Key_Period || event.key() == Qt::Key_Comma);
}

// Shift+F10 is the context menu key of keyboards without a Menu key.
bool IsContextMenuKey(const QKeyEvent& event)
{
    return event.key() == Qt::Key_F10 && event.modifiers() == Qt::ShiftModifier;
}

bool SelectsAllOnEntry(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

}  // namespace

// No length limit: the largest that Qt takes.
TEdit::TEdit(QWidget* parent) : QLineEdit(parent)
{
    setMaxLength(std::numeric_limits<int>::max());
    connect(this, &QLineEdit::textChanged, this, [this] { caretX_.reset(); });
    connect(this, &QLineEdit::cursorPositionChanged, this, [this] { caretX_.reset(); });
}

QRect TEdit::textPlace() const
{
    QStyleOptionFrame option;
    option.initFrom(this);
    return style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
}

// The caret is drawn in the middle of the rectangle that Qt gives for it.
int TEdit::caretX()
{
    if (!caretX_) {
        caretX_ = cursorRect().center().x();
    }
    return *caretX_;
}

// Painting is where the field scrolls its text.
void TEdit::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    caretX_.reset();
}

std::string TEdit::Utf8Text() const
{
    return text().toUtf8().toStdString();
}

// Qt tells of the focus after the focus event has been handled, so the
// selection is made once control is back in the event loop.
void TEdit::focusInEvent(QFocusEvent* event)
{
    if (!SelectsAllOnEntry(event->reason())) {
        selectAllOnEntry_ = false;
        QLineEdit::focusInEvent(event);
        return;
    }
    QFocusEvent entered(event->type(), Qt::OtherFocusReason);
    QLineEdit::focusInEvent(&entered);
    selectAllOnEntry_ = true;
    QMetaObject::invokeMethod(this, &TEdit::SelectAllOnEntry, Qt::QueuedConnection);
}

// A line edit keeps its selection only when the focus leaves with the
// window or for a popup.
void TEdit::focusOutEvent(QFocusEvent* event)
{
    QFocusEvent left(event->type(), Qt::ActiveWindowFocusReason);
    QLineEdit::focusOutEvent(&left);
}

void TEdit::SelectAllOnEntry()
{
    if (selectAllOnEntry_ && hasFocus()) {
        selectAll();
    }
    selectAllOnEntry_ = false;
}

void TEdit::keyPressEvent(QKeyEvent* event)
{
    SelectAllOnEntry();
    if (IsKeypadDecimalKey(*event)) {
        insert(Application()->DecimalSeparatorText());
        event->accept();
        return;
    }
    if (IsContextMenuKey(*event)) {
        OpenContextMenuAtCaret(event->modifiers());
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// Where the Menu key opens it.
void TEdit::OpenContextMenuAtCaret(Qt::KeyboardModifiers modifiers)
{
    const QPoint caret = inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, caret, mapToGlobal(caret), modifiers);
    QCoreApplication::sendEvent(this, &menu);
}

void TEdit::inputMethodEvent(QInputMethodEvent* event)
{
    SelectAllOnEntry();
    QLineEdit::inputMethodEvent(event);
}

// A click places the caret: the selection of the entry is no longer due.
void TEdit::mousePressEvent(QMouseEvent* event)
{
    selectAllOnEntry_ = false;
    QLineEdit::mousePressEvent(event);
}
