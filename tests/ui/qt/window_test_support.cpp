// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "tests/ui/qt/window_test_support.h"

#include "ui/qt/tbutton.h"
#include "ui/qt/tedit.h"
#include "tests/support/test_locales.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScreen>
#include <QTimer>

#include <locale.h>

namespace callcost::test {

void UseTestLocale()
{
    const QByteArray locale = qgetenv("CALLCOST_TEST_LOCALE");
    if (locale.isEmpty()) {
        return;
    }
    qputenv("LOCPATH", QByteArray::fromStdString(TestLocaleFolder(locale.toStdString()).string()));
    qputenv("LC_ALL", locale);
    // A locale the C library cannot load would pass for one whose
    // separator is refused.
    const locale_t loaded = newlocale(LC_NUMERIC_MASK, locale.constData(), locale_t{});
    if (loaded == locale_t{}) {
        qFatal("the C library cannot load the test locale %s", locale.constData());
    }
    freelocale(loaded);
}

QString ExpectedSeparator()
{
    const QString expected = qEnvironmentVariable("CALLCOST_EXPECTED_SEPARATOR", "U+002E");
    const char32_t codePoint = expected.mid(2).toUInt(nullptr, 16);
    return QString::fromUcs4(&codePoint, 1);
}

QString DesignedText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

const design::ControlDesign& DesignedControl(std::string_view name)
{
    for (const design::ControlDesign& control : kDesign.controls) {
        if (control.name == name) {
            return control;
        }
    }
    qFatal("the form description has no control %.*s", static_cast<int>(name.size()), name.data());
}

QRect DesignedBounds(std::string_view name)
{
    const design::Rect bounds = DesignedControl(name).bounds;
    return QRect(bounds.left, bounds.top, bounds.width, bounds.height);
}

QSize DesignedOuterSize()
{
    return QSize(kDesign.outer.width, kDesign.outer.height);
}

QSize DesignedExtent()
{
    QSize extent;
    for (const design::ControlDesign& control : kDesign.controls) {
        extent = extent.expandedTo(QSize(control.bounds.left + control.bounds.width,
                                         control.bounds.top + control.bounds.height));
    }
    return extent;
}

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

// The event loop runs between keys, as it does between a user's keys.
void PressKey(TForm1& form, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(form.windowHandle(), key, modifiers);
    QCoreApplication::processEvents();
}

// QTest types Latin-1 only; other characters arrive as text without a key,
// as an input method delivers them.
void TypeText(TForm1& form, const QString& text)
{
    QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &form;
    for (const QChar c : text) {
        if (c.unicode() < 0x100) {
            QTest::keyClick(target, c.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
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

QString WithSeparatorInForce(const QString& text)
{
    const QString separator = Application()->DecimalSeparatorText();
    QString result;
    for (const QChar c : text) {
        if (c == u'.') {
            result += separator;
        } else if (QString(c) == separator) {
            result += u'.';
        } else {
            result += c;
        }
    }
    return result;
}

QString ResultLine(const QString& amount)
{
    return QStringLiteral("К оплате ") + WithSeparatorInForce(amount) + QStringLiteral("руб.");
}

}  // namespace callcost::test
