// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "ui/qt/tbutton.h"

#include "ui/qt/event_dispatch.h"

#include <QKeyEvent>

namespace {

bool IsPressKey(const QKeyEvent& event)
{
    constexpr Qt::KeyboardModifiers kBlocking = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    return (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) &&
           (event.modifiers() & kBlocking) == Qt::NoModifier;
}

// +1 forward, -1 backward along the tab order, 0 for other keys.
int FocusStep(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        return 1;
    case Qt::Key_Left:
    case Qt::Key_Up:
        return -1;
    default:
        return 0;
    }
}

}  // namespace

TButton::TButton(QWidget* parent) : QPushButton(parent)
{
    setAutoDefault(false);
    setDefault(false);
    connect(this, &QAbstractButton::clicked, this, &TButton::DispatchClick);
}

void TButton::keyPressEvent(QKeyEvent* event)
{
    if (IsPressKey(*event)) {
        event->accept();
        click();
        return;
    }
    if (const int step = FocusStep(*event); step != 0) {
        event->accept();
        focusNextPrevChild(step > 0);
        return;
    }
    QPushButton::keyPressEvent(event);
}

void TButton::DispatchClick()
{
    if (onClick_) {
        DispatchEvent([this] { onClick_(this); });
    }
}
