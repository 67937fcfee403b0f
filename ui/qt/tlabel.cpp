// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "ui/qt/tlabel.h"

#include "ui/qt/announcer.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

TLabel::TLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setFocusPolicy(Qt::NoFocus);
}

// QLabel already tells of the new name; the text change is told here, once,
// as the whole old text replaced by the whole new one.
void TLabel::setCaption(const QString& caption)
{
    const QString old = text();
    selectCaption(0, 0);
    setText(caption);
    FitToText();
    if (caption != old) {
        QAccessibleTextUpdateEvent changed(this, 0, old, caption);
        QAccessible::updateAccessibility(&changed);
    }
    if (announcer_ != nullptr) {
        announcer_->Announce(caption);
    }
}

void TLabel::SetUtf8Caption(std::string_view caption)
{
    setCaption(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
}

void TLabel::setAnnounced(bool announced)
{
    if (announced && announcer_ == nullptr) {
        announcer_ = new Announcer(this);
    } else if (!announced && announcer_ != nullptr) {
        delete announcer_;
        announcer_ = nullptr;
    }
}

void TLabel::setSelectable(bool selectable)
{
    selectable_ = selectable;
    selectCaption(0, 0);
    if (selectable) {
        setCursor(Qt::IBeamCursor);
    } else {
        unsetCursor();
    }
}

QString TLabel::selectedCaption() const
{
    return text().mid(selectionFrom_, selectionTo_ - selectionFrom_);
}

void TLabel::selectCaption(int from, int to)
{
    const int size = static_cast<int>(text().size());
    from = std::clamp(from, 0, size);
    to = std::clamp(to, from, size);
    if (from == selectionFrom_ && to == selectionTo_) {
        return;
    }
    selectionFrom_ = from;
    selectionTo_ = to;
    update();
    QAccessibleTextSelectionEvent changed(this, from, to);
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

// The selected characters are drawn again over the text, in the selection's
// colours, clipped to their place, so that every glyph stays where it is.
void TLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasSelection()) {
        return;
    }
    const QRect selected(QPoint(XOf(selectionFrom_), 0), QPoint(XOf(selectionTo_) - 1, height() - 1));
    QPainter painter(this);
    painter.fillRect(selected, palette().brush(QPalette::Highlight));
    painter.setClipRect(selected);
    painter.setPen(palette().color(QPalette::HighlightedText));
    painter.drawText(rect(), static_cast<int>(alignment()), text());
}

void TLabel::mousePressEvent(QMouseEvent* event)
{
    if (!selectable_ || event->button() != Qt::LeftButton) {
        QLabel::mousePressEvent(event);
        return;
    }
    // The third click of a triple click selects the line, as the double
    // click did, rather than starting a new selection.
    const QPoint at = event->position().toPoint();
    if (sinceDoubleClick_.isValid() && sinceDoubleClick_.elapsed() < QApplication::doubleClickInterval() &&
        (at - doubleClickedAt_).manhattanLength() < QApplication::startDragDistance()) {
        sinceDoubleClick_.invalidate();
        anchor_ = -1;
        UserSelectedAll();
        event->accept();
        return;
    }
    anchor_ = OffsetAt(at.x());
    selectCaption(anchor_, anchor_);
    event->accept();
}

void TLabel::mouseMoveEvent(QMouseEvent* event)
{
    if (anchor_ < 0 || !event->buttons().testFlag(Qt::LeftButton)) {
        QLabel::mouseMoveEvent(event);
        return;
    }
    const int offset = OffsetAt(event->position().toPoint().x());
    selectCaption(std::min(anchor_, offset), std::max(anchor_, offset));
    event->accept();
}

void TLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (anchor_ < 0 || event->button() != Qt::LeftButton) {
        QLabel::mouseReleaseEvent(event);
        return;
    }
    anchor_ = -1;
    UserSelected();
    event->accept();
}

// The caption is one short line: a double click selects all of it.
void TLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!selectable_ || event->button() != Qt::LeftButton) {
        QLabel::mouseDoubleClickEvent(event);
        return;
    }
    anchor_ = -1;
    sinceDoubleClick_.start();
    doubleClickedAt_ = event->position().toPoint();
    UserSelectedAll();
    event->accept();
}

void TLabel::contextMenuEvent(QContextMenuEvent* event)
{
    if (!selectable_) {
        QLabel::contextMenuEvent(event);
        return;
    }
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* copy = menu->addAction(QStringLiteral("Копировать"), this,
                                    [this] { QGuiApplication::clipboard()->setText(selectedCaption()); });
    copy->setEnabled(hasSelection());
    QAction* selectAll = menu->addAction(QStringLiteral("Выделить всё"), this, &TLabel::UserSelectedAll);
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

// The character boundary nearest to x.
int TLabel::OffsetAt(int x) const
{
    int nearest = 0;
    for (int offset = 1; offset <= text().size(); ++offset) {
        if (std::abs(XOf(offset) - x) < std::abs(XOf(nearest) - x)) {
            nearest = offset;
        }
    }
    return nearest;
}

// The text stands on one line from the left edge.
int TLabel::XOf(int offset) const
{
    return fontMetrics().horizontalAdvance(text().left(offset));
}

// What the user selected also becomes the primary selection, as selected
// text does everywhere on X11.
void TLabel::UserSelected()
{
    if (!hasSelection()) {
        return;
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection()) {
        clipboard->setText(selectedCaption(), QClipboard::Selection);
    }
    emit SelectionMade();
}

// A double or triple click or the context menu selects the whole caption.
void TLabel::UserSelectedAll()
{
    selectCaption(0, static_cast<int>(text().size()));
    UserSelected();
}
