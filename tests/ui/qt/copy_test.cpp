// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// Copying the result line: with the copy key after selecting it with the
// mouse, wherever the focus is, and from its context menu.

#include "ui/qt/tbutton.h"
#include "ui/qt/tedit.h"
#include "ui/qt/tlabel.h"
#include "tests/ui/qt/window_test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>

namespace callcost::test {

namespace {

QString Clipboard()
{
    return QGuiApplication::clipboard()->text();
}

std::unique_ptr<TForm1> FormShowingAResult()
{
    auto form = ShownForm();
    FillFields(*form, "10", "6");
    ClickButton(*form);
    QGuiApplication::clipboard()->setText("before");
    return form;
}

void ShowResultAgain(TForm1& form)
{
    form.Edit2->setText("1");
    ClickButton(form);
}

// The result line's context menu, opened as a right click opens it.
QMenu* OpenContextMenu(TLabel& label)
{
    const QPoint at = label.rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, label.mapToGlobal(at));
    QApplication::sendEvent(&label, &event);
    for (QMenu* menu : label.findChildren<QMenu*>()) {
        if (menu->isVisible()) {
            return menu;
        }
    }
    return nullptr;
}

QAction* MenuAction(QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions()) {
        if (action->text() == text) {
            return action;
        }
    }
    return nullptr;
}

}  // namespace

class CopyTest : public QObject {
    Q_OBJECT

private slots:
    void copyKeyCopiesTheSelectedResultLine_data()
    {
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QKeySequence>("keys");
        QTest::newRow("Ctrl+C in Edit1") << "Edit1" << QKeySequence(Qt::CTRL | Qt::Key_C);
        QTest::newRow("Ctrl+C in Edit2") << "Edit2" << QKeySequence(Qt::CTRL | Qt::Key_C);
        QTest::newRow("Ctrl+C on the button") << "Button1" << QKeySequence(Qt::CTRL | Qt::Key_C);
        QTest::newRow("Ctrl+Insert in Edit2") << "Edit2" << QKeySequence(Qt::CTRL | Qt::Key_Insert);
    }

    // The field entered by keyboard has its whole text selected, but the
    // result line was selected after it.
    void copyKeyCopiesTheSelectedResultLine()
    {
        QFETCH(QString, focused);
        QFETCH(QKeySequence, keys);
        const auto form = FormShowingAResult();
        auto* control = form->findChild<QWidget*>(focused);
        control->setFocus(Qt::TabFocusReason);
        // The field selects its text once the event loop runs again.
        QCoreApplication::processEvents();
        SelectWithMouse(*form->Label3);

        QTest::keySequence(form->windowHandle(), keys);

        QCOMPARE(Clipboard(), ResultLine("1.2"));
        QCOMPARE(QApplication::focusWidget(), control);
        QCOMPARE(form->Label3->text(), ResultLine("1.2"));
    }

    void dragSelectsThePartPassedOverAndDoubleClickTheWhole()
    {
        const auto form = FormShowingAResult();
        TLabel& label = *form->Label3;
        const QFontMetrics metrics(label.font());
        const int y = label.height() / 2;
        const QString line = label.text();
        QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(metrics.horizontalAdvance(line.left(8)) + 1, y));
        QTest::mouseMove(&label, QPoint(metrics.horizontalAdvance(line.left(2)), y));
        QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(metrics.horizontalAdvance(line.left(2)), y));
        QCOMPARE(label.selectedCaption(), line.mid(2, 6));

        QTest::mouseDClick(&label, Qt::LeftButton, {}, QPoint(1, y));
        QCOMPARE(label.selectedCaption(), line);

        ShowResultAgain(*form);
        QVERIFY(!label.hasSelection());
    }

    // A triple click, the usual gesture for the whole line, keeps it
    // selected, and the copy key then copies it.
    void tripleClickSelectsTheLineForTheCopyKey()
    {
        const auto form = FormShowingAResult();
        form->Edit2->setFocus(Qt::MouseFocusReason);
        TLabel& label = *form->Label3;
        const QPoint at(label.width() / 2, label.height() / 2);
        QTest::mouseDClick(&label, Qt::LeftButton, {}, at);
        QTest::mouseClick(&label, Qt::LeftButton, {}, at);
        QCOMPARE(label.selectedCaption(), ResultLine("1.2"));

        PressKey(*form, Qt::Key_C, Qt::ControlModifier);

        QCOMPARE(Clipboard(), ResultLine("1.2"));
        QCOMPARE(QApplication::focusWidget(), form->Edit2);
    }

    void aFieldSelectionMadeAfterwardsIsCopied()
    {
        const auto form = FormShowingAResult();
        SelectWithMouse(*form->Label3);
        form->Edit1->setFocus(Qt::MouseFocusReason);
        PressKey(*form, Qt::Key_Tab);
        QCOMPARE(form->Edit2->selectedText(), QString("6"));

        PressKey(*form, Qt::Key_C, Qt::ControlModifier);

        QCOMPARE(Clipboard(), QString("6"));
        QVERIFY(form->Label3->hasSelection());
    }

    void withNothingSelectedTheFieldCopiesAsUsual()
    {
        const auto form = FormShowingAResult();
        form->Edit2->setFocus(Qt::TabFocusReason);
        PressKey(*form, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(Clipboard(), QString("6"));
    }

    void withNothingSelectedTheCopyKeyCopiesTheWholeResultLine_data()
    {
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QKeySequence>("keys");
        QTest::newRow("Ctrl+C in Edit1 after a click") << "Edit1" << QKeySequence(Qt::CTRL | Qt::Key_C);
        QTest::newRow("Ctrl+Insert in Edit2 after a click") << "Edit2" << QKeySequence(Qt::CTRL | Qt::Key_Insert);
        QTest::newRow("Ctrl+C on the button") << "Button1" << QKeySequence(Qt::CTRL | Qt::Key_C);
    }

    // The result line takes no focus and has no place in the Tab round;
    // this is how the keyboard copies it.
    void withNothingSelectedTheCopyKeyCopiesTheWholeResultLine()
    {
        QFETCH(QString, focused);
        QFETCH(QKeySequence, keys);
        const auto form = FormShowingAResult();
        auto* control = form->findChild<QWidget*>(focused);
        if (auto* field = qobject_cast<TEdit*>(control)) {
            QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(4, field->height() / 2));
            QVERIFY(!field->hasSelectedText());
        } else {
            form->Edit2->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            PressKey(*form, Qt::Key_Tab);
            QCOMPARE(form->Edit2->selectedText(), QString("6"));
        }
        QCOMPARE(QApplication::focusWidget(), control);

        QTest::keySequence(form->windowHandle(), keys);

        QCOMPARE(Clipboard(), ResultLine("1.2"));
        QVERIFY(!form->Label3->hasSelection());
        QCOMPARE(QApplication::focusWidget(), control);
    }

    void withNothingSelectedAndNoResultTheCopyKeyLeavesTheClipboard()
    {
        const auto form = ShownForm();
        QGuiApplication::clipboard()->setText("before");
        form->Button1->setFocus(Qt::TabFocusReason);
        PressKey(*form, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(Clipboard(), QString("before"));
    }

    void contextMenuSelectsAllAndCopies()
    {
        const auto form = FormShowingAResult();
        form->Edit2->setFocus(Qt::TabFocusReason);

        QMenu* menu = OpenContextMenu(*form->Label3);
        QVERIFY(menu);
        QCOMPARE(menu->actions().size(), 2);
        QAction* copy = MenuAction(*menu, "Копировать");
        QAction* selectAll = MenuAction(*menu, "Выделить всё");
        QVERIFY(copy && selectAll);
        QVERIFY(!copy->isEnabled());
        selectAll->trigger();
        menu->close();
        QCOMPARE(form->Label3->selectedCaption(), ResultLine("1.2"));
        QCOMPARE(Clipboard(), QString("before"));

        menu = OpenContextMenu(*form->Label3);
        QVERIFY(menu);
        copy = MenuAction(*menu, "Копировать");
        QVERIFY(copy->isEnabled());
        copy->trigger();
        menu->close();
        QCOMPARE(Clipboard(), ResultLine("1.2"));

        // What the menu selected is the latest selection for the copy key too.
        QGuiApplication::clipboard()->setText("before");
        PressKey(*form, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(Clipboard(), ResultLine("1.2"));
        QCOMPARE(form->focusWidget(), form->Edit2);
    }

    void emptyResultLineOffersNothing()
    {
        const auto form = ShownForm();
        QMenu* menu = OpenContextMenu(*form->Label3);
        QVERIFY(menu);
        for (QAction* action : menu->actions()) {
            QVERIFY2(!action->isEnabled(), qPrintable(action->text()));
        }
        menu->close();
    }
};

}  // namespace callcost::test

CALLCOST_UI_TEST_MAIN(callcost::test::CopyTest)
#include "copy_test.moc"
