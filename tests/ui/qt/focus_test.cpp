// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// Moving about the window by keyboard and mouse: the tab order, the arrow
// keys on the button, and which text is selected on entering a field.

#include "ui/qt/tbutton.h"
#include "ui/qt/tedit.h"
#include "ui/qt/tlabel.h"
#include "tests/ui/qt/window_test_support.h"

#include <QApplication>
#include <QMenu>
#include <QSignalSpy>

namespace callcost::test {

namespace {

QWidget* Focused()
{
    return QApplication::focusWidget();
}

}  // namespace

class FocusTest : public QObject {
    Q_OBJECT

private slots:
    void windowOpensWithEdit1FocusedAndSelected()
    {
        auto form = std::make_unique<TForm1>();
        form->Edit1->setText("12");
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));

        QCOMPARE(Focused(), form->Edit1);
        QCOMPARE(form->Edit1->selectedText(), QString("12"));
    }

    void tabGoesRoundInOrder()
    {
        const auto form = ShownForm();
        const QList<QWidget*> forward{form->Edit2, form->Button1, form->Edit1, form->Edit2};
        for (QWidget* next : forward) {
            PressKey(*form, Qt::Key_Tab);
            QCOMPARE(Focused(), next);
        }
        const QList<QWidget*> backward{form->Edit1, form->Button1, form->Edit2, form->Edit1};
        for (QWidget* previous : backward) {
            PressKey(*form, Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(Focused(), previous);
        }
    }

    void arrowsOnTheButtonMoveAlongTheTabOrder_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<QString>("lands");
        QTest::newRow("Right") << Qt::Key_Right << "Edit1";
        QTest::newRow("Down") << Qt::Key_Down << "Edit1";
        QTest::newRow("Left") << Qt::Key_Left << "Edit2";
        QTest::newRow("Up") << Qt::Key_Up << "Edit2";
    }

    void arrowsOnTheButtonMoveAlongTheTabOrder()
    {
        QFETCH(Qt::Key, key);
        QFETCH(QString, lands);
        const auto form = ShownForm();
        FillFields(*form, "10", "6");
        form->Button1->setFocus(Qt::MouseFocusReason);

        PressKey(*form, key);

        auto* field = form->findChild<TEdit*>(lands);
        QCOMPARE(Focused(), field);
        QCOMPARE(field->selectedText(), field->text());
        QCOMPARE(form->Label3->text(), QString());
    }

    void arrowsInAFieldMoveTheCaret()
    {
        const auto form = ShownForm();
        TypeText(*form, "123");
        PressKey(*form, Qt::Key_Left);
        PressKey(*form, Qt::Key_Left);
        QCOMPARE(Focused(), form->Edit1);
        QCOMPARE(form->Edit1->cursorPosition(), 1);
    }

    void keyboardEntrySelectsTheWholeText_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("lands");
        QTest::newRow("Tab") << Qt::Key_Tab << "Edit1" << "Edit2";
        QTest::newRow("Shift+Tab") << Qt::Key_Backtab << "Edit2" << "Edit1";
        QTest::newRow("Tab from the button") << Qt::Key_Tab << "Button1" << "Edit1";
        QTest::newRow("Shift+Tab from the button") << Qt::Key_Backtab << "Button1" << "Edit2";
    }

    void keyboardEntrySelectsTheWholeText()
    {
        QFETCH(Qt::Key, key);
        QFETCH(QString, from);
        QFETCH(QString, lands);
        const auto form = ShownForm();
        FillFields(*form, "10", "6");
        form->findChild<QWidget*>(from)->setFocus(Qt::MouseFocusReason);

        PressKey(*form, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);

        auto* field = form->findChild<TEdit*>(lands);
        QCOMPARE(Focused(), field);
        QCOMPARE(field->selectedText(), field->text());
    }

    void leavingAFieldKeepsItsSelection_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<Qt::Key>("key");
        QTest::newRow("Tab with the whole text") << "Edit1" << 0 << 2 << Qt::Key_Tab;
        QTest::newRow("Tab with a part") << "Edit2" << 1 << 2 << Qt::Key_Tab;
        QTest::newRow("Shift+Tab") << "Edit2" << 0 << 3 << Qt::Key_Backtab;
        QTest::newRow("a click on the button") << "Edit1" << 1 << 1 << Qt::Key_unknown;
    }

    // Nothing changes in the field, so nothing is told of its selection.
    void leavingAFieldKeepsItsSelection()
    {
        QFETCH(QString, from);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(Qt::Key, key);
        const auto form = ShownForm();
        FillFields(*form, "10", "123");
        auto* field = form->findChild<TEdit*>(from);
        field->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        field->setSelection(start, length);
        const QString selected = field->selectedText();
        const QSignalSpy told(field, &QLineEdit::selectionChanged);

        if (key == Qt::Key_unknown) {
            QTest::mouseClick(form->Button1, Qt::LeftButton);
        } else {
            PressKey(*form, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        }

        QVERIFY(Focused() != field);
        QCOMPARE(field->selectedText(), selected);
        QCOMPARE(field->selectionStart(), start);
        QCOMPARE(told.count(), 0);
    }

    void shiftF10OpensAFieldsContextMenu_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("Edit1") << "Edit1";
        QTest::newRow("Edit2") << "Edit2";
    }

    // As the Menu key does, for a keyboard without one: at the caret.
    void shiftF10OpensAFieldsContextMenu()
    {
        QFETCH(QString, field);
        const auto form = ShownForm();
        FillFields(*form, "10", "6");
        auto* edit = form->findChild<TEdit*>(field);
        edit->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();

        PressKey(*form, Qt::Key_F10, Qt::ShiftModifier);

        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QCOMPARE(menu->parentWidget(), edit);
        QVERIFY(menu->actions().size() > 3);
        const QPoint caret = edit->mapToGlobal(edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center());
        QCOMPARE(menu->pos(), caret);
        menu->close();
        QCOMPARE(Focused(), edit);
        QCOMPARE(edit->text(), field == "Edit1" ? QString("10") : QString("6"));
    }

    void f10AloneOpensNoMenu()
    {
        const auto form = ShownForm();
        PressKey(*form, Qt::Key_F10);
        QVERIFY(QApplication::activePopupWidget() == nullptr);
        QCOMPARE(Focused(), form->Edit1);
    }

    void clickingAFieldSelectsNothing()
    {
        const auto form = ShownForm();
        form->Edit2->setText("123");
        QTest::mouseClick(form->Edit2, Qt::LeftButton, {}, QPoint(4, 10));
        QCOMPARE(Focused(), form->Edit2);
        QVERIFY(!form->Edit2->hasSelectedText());
    }

    void reactivationKeepsFocusAndSelection()
    {
        const auto form = ShownForm();
        form->Edit2->setText("12345");
        PressKey(*form, Qt::Key_Tab);
        form->Edit2->setSelection(1, 2);

        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));

        QCOMPARE(Focused(), form->Edit2);
        QCOMPARE(form->Edit2->selectedText(), QString("23"));
    }

    void resultLineIsSelectableButTakesNoFocus()
    {
        const auto form = ShownForm();
        FillFields(*form, "10", "6");
        ClickButton(*form);
        form->Edit2->setFocus(Qt::MouseFocusReason);

        SelectWithMouse(*form->Label3);

        QCOMPARE(Focused(), form->Edit2);
        QCOMPARE(form->Label3->selectedCaption(), ResultLine("1.2"));
        QVERIFY(form->Label3->isSelectable());
    }

    void labelsNeverTakeTheFocus()
    {
        const auto form = ShownForm();
        for (TLabel* label : {form->Label1, form->Label2, form->Label3}) {
            QTest::mouseClick(label, Qt::LeftButton);
            QCOMPARE(label->focusPolicy(), Qt::NoFocus);
            QVERIFY(Focused() != label);
        }
    }
};

}  // namespace callcost::test

CALLCOST_UI_TEST_MAIN(callcost::test::FocusTest)
#include "focus_test.moc"
