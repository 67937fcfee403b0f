// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "ui/qt/error_box.h"

#include "ui/core/error_box_text.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTextDocument>
#include <QTextOption>
#include <QWidget>

namespace {

// A text line may be half the screen wide, and the box a few lines high.
constexpr int kMostLines = 6;

int WidestTextLine(const QWidget* window)
{
    const QScreen* screen = window != nullptr ? window->screen() : QGuiApplication::primaryScreen();
    return screen->availableGeometry().width() / 2;
}

// The box wraps its text between words; a word wider than a line could not
// wrap, so it is shortened in its middle. Then the whole text is shortened
// in its middle to a few lines, which keeps its start and its end.
QString FittedText(const QString& text, const QFontMetrics& metrics, int widest)
{
    QStringList words = text.split(QLatin1Char(' '));
    for (QString& word : words) {
        if (metrics.horizontalAdvance(word) > widest) {
            word = metrics.elidedText(word, Qt::ElideMiddle, widest);
        }
    }
    return metrics.elidedText(words.join(QLatin1Char(' ')), Qt::ElideMiddle, widest * kMostLines);
}

// What the user typed stands between the first and the last apostrophe of
// the message: isolated by the rule every window shares.
QString WithQuotationIsolated(const QString& text)
{
    return QString::fromStdString(callcost::WithQuotationIsolated(text.toStdString()));
}

// The message is English and reads from the left. The box lays out its
// selectable text in a text document, which would take the direction of
// the paragraph from its first strong character even inside the isolated
// quotation, and so turn the whole message round for right-to-left input.
void ReadFromTheLeft(QMessageBox& box)
{
    const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* document = label != nullptr ? label->findChild<QTextDocument*>() : nullptr;
    if (document == nullptr) {
        return;
    }
    QTextOption option = document->defaultTextOption();
    option.setTextDirection(Qt::LeftToRight);
    document->setDefaultTextOption(option);
}

}  // namespace

void ShowErrorBox(QWidget* window, const QString& caption, const QString& text)
{
    const QPointer<QWidget> active = window;
    const QPointer<QWidget> focused = window != nullptr ? window->focusWidget() : nullptr;

    QMessageBox box(QMessageBox::Critical, caption, QString(), QMessageBox::Ok, window);
    box.setTextFormat(Qt::PlainText);
    box.setText(WithQuotationIsolated(FittedText(text, QFontMetrics(box.font()), WidestTextLine(window))));
    ReadFromTheLeft(box);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();

    if (active != nullptr) {
        active->activateWindow();
    }
    if (focused != nullptr) {
        focused->setFocus(Qt::ActiveWindowFocusReason);
    }
}
