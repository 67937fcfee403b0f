// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include "ui/qt/tapplication.h"
#include "ui/qt/tform1.h"
#include "ui/tform1_design.h"

#include <QMessageBox>
#include <QString>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace callcost::test {

// The locale named by CALLCOST_TEST_LOCALE, compiled for the tests, made
// the environment's, as a user's session names it; nothing when unset.
void UseTestLocale();

// The separator the run expects, from CALLCOST_EXPECTED_SEPARATOR ("U+002C"),
// "." when unset.
QString ExpectedSeparator();

// The window as its form description designs it, from tform1_design.h.
inline constexpr const design::FormDesign& kDesign = design::kTForm1Design;

// A text of the description, UTF-8, as Qt holds it.
QString DesignedText(std::string_view text);

// The control of the description named so; fails the test when none is.
const design::ControlDesign& DesignedControl(std::string_view name);
QRect DesignedBounds(std::string_view name);

// The window's outer size, and the client area its controls need: up to
// the right and bottom edges of the furthest ones.
QSize DesignedOuterSize();
QSize DesignedExtent();

// A fresh window, shown and active, as the program opens it.
std::unique_ptr<TForm1> ShownForm();

// A key pressed and released the way the window system delivers it: to
// the active window's focused control.
void PressKey(TForm1& form, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void TypeText(TForm1& form, const QString& text);

// The two fields filled in, and the button clicked with the mouse.
void FillFields(TForm1& form, const QString& duration, const QString& day);
void ClickButton(TForm1& form);

// Drags the mouse across the whole of a label's text.
void SelectWithMouse(QWidget& label);

// What an error box showed, read while it was open.
struct ErrorBoxSeen {
    QString text;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat textFormat = Qt::AutoText;
    QList<QMessageBox::StandardButton> buttons;
    bool applicationModal = false;
    QRect frameGeometry;
    QRect screenGeometry;
};

// Runs `action`; if it opens an error box, reads the box, runs `whileOpen`,
// closes the box with its OK button and activates `window` again.
std::optional<ErrorBoxSeen> RunCatchingErrorBox(QWidget& window, const std::function<void()>& action,
                                                const std::function<void()>& whileOpen = {});
std::optional<ErrorBoxSeen> ClickCatchingErrorBox(TForm1& form);

// The texts of the table rows use "."; this gives the text for the
// separator in force, it and "." trading places.
QString WithSeparatorInForce(const QString& text);

// The result line for an amount written with ".".
QString ResultLine(const QString& amount);

}  // namespace callcost::test

// Runs one QTest class on the offscreen platform (unless another is set)
// under the program's own application object.
#define CALLCOST_UI_TEST_MAIN(TestClass)                                  \
    int main(int argc, char* argv[])                                      \
    {                                                                     \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {             \
            qputenv("QT_QPA_PLATFORM", "offscreen");                      \
        }                                                                 \
        callcost::test::UseTestLocale();                                  \
        TApplication application(argc, argv);                             \
        application.Initialize();                                         \
        TestClass test;                                                   \
        return QTest::qExec(&test, argc, argv);                           \
    }
