// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "window_test_support.h"

#include "tbutton.h"
#include "tedit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScreen>
#include <QTimer>

namespace ui_test {

std::unique_ptr<TForm1> ShownForm()
{
    auto form = std::make_unique<TForm1>();
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get())) {
        qWarning("the window did not become active");
    }
    return form;
}

void PressKey(TForm1& form, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(form.windowHandle(), key, modifiers);
}

void TypeText(TForm1& form, const QString& text)
{
    QTest::keyClicks(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &form, text);
}

void FillFields(TForm1& form, const QString& duration, const QString& day)
{
    form.Edit1->setText(duration);
    form.Edit2->setText(day);
}

void ClickButton(TForm1& form)
{
    QTest::mouseClick(form.Button1, Qt::LeftButton);
}

void SelectWithMouse(QWidget& label)
{
    const QRect line = label.rect();
    QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(1, line.center().y()));
    QTest::mouseMove(&label, QPoint(line.right(), line.center().y()));
    QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(line.right(), line.center().y()));
}

std::optional<ErrorBoxSeen> RunCatchingErrorBox(QWidget& window, const std::function<void()>& action,
                                                const std::function<void()>& whileOpen)
{
    std::optional<ErrorBoxSeen> seen;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        seen = ErrorBoxSeen{box->text(),
                            box->windowTitle(),
                            box->icon(),
                            box->textFormat(),
                            {},
                            box->windowModality() == Qt::ApplicationModal,
                            box->frameGeometry(),
                            box->screen()->availableGeometry()};
        for (QAbstractButton* button : box->buttons()) {
            seen->buttons.append(box->standardButton(button));
        }
        if (whileOpen) {
            whileOpen();
        }
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    poll.start();
    action();
    poll.stop();
    if (seen) {
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window)) {
            qWarning("the window did not become active again");
        }
    }
    return seen;
}

std::optional<ErrorBoxSeen> ClickCatchingErrorBox(TForm1& form)
{
    return RunCatchingErrorBox(form, [&] { ClickButton(form); });
}

QString WithSeparatorInForce(QString text)
{
    if (Application()->DecimalSeparator() == U',') {
        for (QChar& c : text) {
            c = c == u'.' ? u',' : c == u',' ? u'.' : c;
        }
    }
    return text;
}

QString ResultLine(const QString& amount)
{
    return QStringLiteral("К оплате ") + WithSeparatorInForce(amount) + QStringLiteral("руб.");
}

}  // namespace ui_test
