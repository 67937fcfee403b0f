// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "tedit.h"

#include "tapplication.h"

#include <QKeyEvent>

namespace {

bool IsKeypadDecimalKey(const QKeyEvent& event)
{
    return event.modifiers().testFlag(Qt::KeypadModifier) &&
           (event.key() == Qt::Key_Period || event.key() == Qt::Key_Comma);
}

}  // namespace

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {}

void TEdit::keyPressEvent(QKeyEvent* event)
{
    if (IsKeypadDecimalKey(*event)) {
        insert(Application()->DecimalSeparatorText());
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
