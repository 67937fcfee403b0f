// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "tlabel.h"

#include <QAccessible>
#include <QEvent>
#include <QFontMetrics>

TLabel::TLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setFocusPolicy(Qt::NoFocus);
}

void TLabel::setCaption(const QString& caption)
{
    setText(caption);
    FitToText();
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

bool TLabel::event(QEvent* event)
{
    const bool handled = QLabel::event(event);
    // The texts from the form description and the font arrive before the
    // window is shown; fit to them then.
    if (event->type() == QEvent::Polish || event->type() == QEvent::FontChange) {
        FitToText();
    }
    return handled;
}

void TLabel::FitToText()
{
    const QFontMetrics metrics = fontMetrics();
    const QString shown = text().isEmpty() ? QStringLiteral(" ") : text();
    resize(metrics.horizontalAdvance(shown), metrics.height());
}
