// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// Computing from the window: every way of pressing the button computes,
// every other key computes nothing.

#include "calc/exceptions.h"
#include "ui/qt/tbutton.h"
#include "ui/qt/tedit.h"
#include "ui/qt/tlabel.h"
#include "tests/ui/qt/window_test_support.h"

#include <QApplication>
#include <QKeyEvent>

namespace callcost::test {

namespace {

using Press = std::function<void(TForm1&)>;

// Keys pressed after moving the focus to the button by keyboard.
Press OnButton(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return [=](TForm1& form) {
        form.Edit2->setFocus(Qt::TabFocusReason);
        PressKey(form, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form.Button1);
        PressKey(form, key, modifiers);
    };
}

Press InField(int field, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return [=](TForm1& form) {
        (field == 1 ? form.Edit1 : form.Edit2)->setFocus(Qt::MouseFocusReason);
        PressKey(form, key, modifiers);
    };
}

// A form whose click handler notes how it was called, then fails.
class FailingForm : public TForm {
    Q_OBJECT

public:
    FailingForm() : button(new TButton(this)) { button->setOnClick(&FailingForm::ButtonClick); }

    void ButtonClick(QObject* Sender)
    {
        calledAsSlot = sender() != nullptr;
        senderSeen = Sender;
        throw EConvertError("refused");
    }

    TButton* button;
    bool calledAsSlot = true;
    QObject* senderSeen = nullptr;
};

}  // namespace
}  // namespace callcost::test

// Qt's meta types are declared outside any namespace.
Q_DECLARE_METATYPE(callcost::test::Press)

namespace callcost::test {

class ButtonTest : public QObject {
    Q_OBJECT

private slots:
    void computesOnEveryPress_data()
    {
        QTest::addColumn<Press>("press");
        QTest::newRow("mouse click") << Press(ClickButton);
        QTest::newRow("Space") << OnButton(Qt::Key_Space);
        QTest::newRow("Return") << OnButton(Qt::Key_Return);
        QTest::newRow("keypad Enter") << OnButton(Qt::Key_Enter, Qt::KeypadModifier);
    }

    void computesOnEveryPress()
    {
        QFETCH(Press, press);
        const auto form = ShownForm();
        FillFields(*form, "10", "6");

        const auto box = RunCatchingErrorBox(*form, [&] { press(*form); });

        QVERIFY(!box);
        QCOMPARE(form->Label3->text(), ResultLine("1.2"));
    }

    void otherKeysComputeNothing_data()
    {
        QTest::addColumn<Press>("press");
        QTest::newRow("Return in Edit1") << InField(1, Qt::Key_Return);
        QTest::newRow("Return in Edit2") << InField(2, Qt::Key_Return);
        QTest::newRow("keypad Enter in Edit2") << InField(2, Qt::Key_Enter, Qt::KeypadModifier);
        QTest::newRow("Escape in Edit1") << InField(1, Qt::Key_Escape);
        QTest::newRow("Escape on button") << OnButton(Qt::Key_Escape);
        QTest::newRow("Shift+Return on button") << OnButton(Qt::Key_Return, Qt::ShiftModifier);
        QTest::newRow("Ctrl+Return on button") << OnButton(Qt::Key_Return, Qt::ControlModifier);
        QTest::newRow("Alt+Return on button") << OnButton(Qt::Key_Return, Qt::AltModifier);
        QTest::newRow("Shift+keypad Enter on button")
            << OnButton(Qt::Key_Enter, Qt::KeypadModifier | Qt::ShiftModifier);
    }

    void otherKeysComputeNothing()
    {
        QFETCH(Press, press);
        const auto form = ShownForm();
        FillFields(*form, "10", "6");

        const auto box = RunCatchingErrorBox(*form, [&] { press(*form); });

        QVERIFY(!box);
        QCOMPARE(form->Label3->text(), QString());
    }

    // Called through a signal, the handler would be a slot of the form, and
    // its exception would pass through Qt's signal code.
    void handlerIsCalledDirectlyAndItsFailureShown()
    {
        FailingForm form;
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));

        const auto box = RunCatchingErrorBox(form, [&] { QTest::mouseClick(form.button, Qt::LeftButton); });

        QVERIFY(box);
        QCOMPARE(box->text, QString("refused."));
        QCOMPARE(form.senderSeen, form.button);
        QVERIFY(!form.calledAsSlot);
    }

    void typedTextsGiveTheirLine_data()
    {
        QTest::addColumn<QString>("duration");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("amount");
        QTest::newRow("weekday") << "10" << "1" << "1.5";
        QTest::newRow("fraction") << "2.5" << "1" << "0.375";
        QTest::newRow("day 7") << "2.5" << "7" << "0.3";
        QTest::newRow("fraction digits") << "1.3" << "3" << "0.195";
        QTest::newRow("zero") << "0" << "6" << "0";
    }

    void typedTextsGiveTheirLine()
    {
        QFETCH(QString, duration);
        QFETCH(QString, day);
        QFETCH(QString, amount);
        const auto form = ShownForm();

        TypeText(*form, WithSeparatorInForce(duration));
        PressKey(*form, Qt::Key_Tab);
        TypeText(*form, day);
        PressKey(*form, Qt::Key_Tab);
        PressKey(*form, Qt::Key_Space);

        QCOMPARE(form->Label3->text(), ResultLine(amount));
    }

    void sameTextsGiveTheSameLineAgain()
    {
        const auto form = ShownForm();
        FillFields(*form, "10", "6");
        ClickButton(*form);
        const QString first = form->Label3->text();
        ClickButton(*form);
        QCOMPARE(form->Label3->text(), first);
    }

    void keypadDecimalKeyTypesTheSeparatorInForce_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::newRow("keypad point") << Qt::Key_Period;
        QTest::newRow("keypad comma") << Qt::Key_Comma;
    }

    void keypadDecimalKeyTypesTheSeparatorInForce()
    {
        QFETCH(Qt::Key, key);
        const auto form = ShownForm();
        TypeText(*form, "2");
        PressKey(*form, key, Qt::KeypadModifier);
        TypeText(*form, "5");
        PressKey(*form, Qt::Key_Tab);
        TypeText(*form, "1");
        PressKey(*form, key, Qt::KeypadModifier);
        QCOMPARE(form->Edit1->text(), WithSeparatorInForce("2.5"));
        QCOMPARE(form->Edit2->text(), WithSeparatorInForce("1."));

        form->Edit2->setText("1");
        ClickButton(*form);
        QCOMPARE(form->Label3->text(), ResultLine("0.375"));
    }

    // A window system that names the key by its symbol alone, without the
    // keypad modifier, as Qt's Wayland client delivers it.
    void keypadDecimalKeyIsKnownByItsSymbol_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<quint32>("symbol");
        QTest::addColumn<QString>("printed");
        QTest::newRow("KP_Decimal printing a point") << Qt::Key_Period << 0xffaeu << ".";
        QTest::newRow("KP_Decimal printing a comma") << Qt::Key_Comma << 0xffaeu << ",";
        QTest::newRow("KP_Separator") << Qt::Key_Comma << 0xffacu << ",";
    }

    void keypadDecimalKeyIsKnownByItsSymbol()
    {
        QFETCH(Qt::Key, key);
        QFETCH(quint32, symbol);
        QFETCH(QString, printed);
        const auto form = ShownForm();
        TypeText(*form, "2");
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, 91, symbol, 0, printed);
        QApplication::sendEvent(form->Edit1, &press);
        TypeText(*form, "5");
        QCOMPARE(form->Edit1->text(), WithSeparatorInForce("2.5"));
    }

    void mainKeyboardPointIsTypedAsItIs()
    {
        const auto form = ShownForm();
        PressKey(*form, Qt::Key_Period);
        PressKey(*form, Qt::Key_Comma);
        QCOMPARE(form->Edit1->text(), QString(".,"));
    }
};

}  // namespace callcost::test

CALLCOST_UI_TEST_MAIN(callcost::test::ButtonTest)
#include "button_test.moc"
