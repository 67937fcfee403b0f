// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "tlabel.h"

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMenu>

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

void TLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (hasSelectedText()) {
        emit SelectionMade();
    }
}

void TLabel::contextMenuEvent(QContextMenuEvent* event)
{
    if (!textInteractionFlags().testFlag(Qt::TextSelectableByMouse)) {
        QLabel::contextMenuEvent(event);
        return;
    }
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* copy = menu->addAction(QStringLiteral("Копировать"), this,
                                    [this] { QGuiApplication::clipboard()->setText(selectedText()); });
    copy->setEnabled(hasSelectedText());
    QAction* selectAll = menu->addAction(QStringLiteral("Выделить всё"), this, [this] {
        setSelection(0, static_cast<int>(text().size()));
        emit SelectionMade();
    });
    selectAll->setEnabled(!text().isEmpty());
    menu->popup(event->globalPos());
    event->accept();
}

void TLabel::FitToText()
{
    const QFontMetrics metrics = fontMetrics();
    const QString shown = text().isEmpty() ? QStringLiteral(" ") : text();
    resize(metrics.horizontalAdvance(shown), metrics.height());
}
