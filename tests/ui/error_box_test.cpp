// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// The error box of a failed computation: what it shows, that it changes
// nothing, and that the window is usable afterwards.

#include "tbutton.h"
#include "tedit.h"
#include "tlabel.h"
#include "window_test_support.h"

#include <QApplication>

using namespace ui_test;

class ErrorBoxTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheMessageWithAPeriod_data()
    {
        QTest::addColumn<QString>("duration");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("text");
        QTest::newRow("both empty") << "" << "" << "'' is not a valid floating point value.";
        QTest::newRow("duration not a number") << "abc" << "1" << "'abc' is not a valid floating point value.";
        QTest::newRow("duration wins over day") << "x" << "y" << "'x' is not a valid floating point value.";
        QTest::newRow("day empty") << "10" << "" << "'' is not a valid integer value.";
        QTest::newRow("day with fraction") << "10" << "6.5" << "'6.5' is not a valid integer value.";
        QTest::newRow("overflow") << "1e309" << "1" << "Floating point overflow.";
        QTest::newRow("markup stays text") << "<b>x</b>" << "1" << "'<b>x</b>' is not a valid floating point value.";
        QTest::newRow("image tag stays text")
            << "<img src=\"x.png\">" << "1" << "'<img src=\"x.png\">' is not a valid floating point value.";
        QTest::newRow("Cyrillic text") << "десять" << "1" << "'десять' is not a valid floating point value.";
    }

    void showsTheMessageWithAPeriod()
    {
        QFETCH(QString, duration);
        QFETCH(QString, day);
        QFETCH(QString, text);
        const auto form = ShownForm();
        FillFields(*form, duration, day);

        const auto box = ClickCatchingErrorBox(*form);

        QVERIFY(box);
        QCOMPARE(box->text, text);
        QCOMPARE(box->caption, Application()->Title());
        QCOMPARE(box->icon, QMessageBox::Critical);
        QCOMPARE(box->textFormat, Qt::PlainText);
        QCOMPARE(box->buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
        QVERIFY(box->applicationModal);
        QCOMPARE(form->Label3->text(), QString());
        QCOMPARE(form->Edit1->text(), duration);
        QCOMPARE(form->Edit2->text(), day);
    }

    void failureLeavesTheOldResultStanding()
    {
        const auto form = ShownForm();
        FillFields(*form, "10", "6");
        ClickButton(*form);
        const QString result = form->Label3->text();
        const QRect resultGeometry = form->Label3->geometry();

        form->Edit2->setText("x");
        QVERIFY(ClickCatchingErrorBox(*form));

        QCOMPARE(form->Label3->text(), result);
        QCOMPARE(form->Label3->geometry(), resultGeometry);
    }

    void nextClickComputesNormally()
    {
        const auto form = ShownForm();
        FillFields(*form, "1e309", "1");
        QVERIFY(ClickCatchingErrorBox(*form));

        form->Edit1->setText(WithSeparatorInForce("0.5"));
        const auto box = ClickCatchingErrorBox(*form);

        QVERIFY(!box);
        QCOMPARE(form->Label3->text(), ResultLine("0.075"));
    }

    void focusReturnsToTheControlThatHadIt()
    {
        const auto form = ShownForm();
        FillFields(*form, "x", "1");
        form->Edit2->setFocus(Qt::TabFocusReason);
        PressKey(*form, Qt::Key_Tab);

        QVERIFY(RunCatchingErrorBox(*form, [&] { PressKey(*form, Qt::Key_Space); }));

        QCOMPARE(QApplication::activeWindow(), form.get());
        QCOMPARE(QApplication::focusWidget(), form->Button1);
        PressKey(*form, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form->Edit1);
    }

    void longestFieldTextGivesABoxThatFitsTheScreen_data()
    {
        QTest::addColumn<QString>("duration");
        QString spaced;
        while (spaced.size() < 32767) {
            spaced += "1 ";
        }
        QTest::newRow("one long word") << QString(32766, u'1') + u'x';
        QTest::newRow("many short words") << spaced.left(32767);
    }

    void longestFieldTextGivesABoxThatFitsTheScreen()
    {
        QFETCH(QString, duration);
        const auto form = ShownForm();
        form->Edit1->setText(duration);
        QCOMPARE(form->Edit1->text().size(), form->Edit1->maxLength());
        form->Edit2->setText("1");

        const auto box = ClickCatchingErrorBox(*form);

        QVERIFY(box);
        QVERIFY2(box->screenGeometry.contains(box->frameGeometry), "the box is larger than the screen");
        QVERIFY(box->text.startsWith("'" + duration.left(8)));
        QVERIFY2(box->text.endsWith(duration.right(1) + "' is not a valid floating point value."),
                 qPrintable(box->text.right(60)));
        QVERIFY(box->text.contains(QChar(0x2026)));
        QCOMPARE(form->Label3->text(), QString());
    }
};

CALLCOST_UI_TEST_MAIN(ErrorBoxTest)
#include "error_box_test.moc"
