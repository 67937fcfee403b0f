// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// The error box of a failed computation: what it shows, that it changes
// nothing, and that the window is usable afterwards.

#include "ui/qt/tbutton.h"
#include "ui/qt/tedit.h"
#include "ui/qt/tlabel.h"
#include "tests/ui/qt/window_test_support.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace callcost::test {

namespace {

// Where the open box draws each character of its message, from the left:
// the x of the middle of every character, between its two edges, as the
// layout of its text has them (its selectable text is drawn from a text
// document).
QList<qreal> DrawnPositions(const QMessageBox& box)
{
    const auto* label = box.findChild<QLabel*>("qt_msgbox_label");
    const auto* document = label != nullptr ? label->findChild<QTextDocument*>() : nullptr;
    if (document == nullptr) {
        return {};
    }
    document->documentLayout()->documentSize();
    const QTextLayout* layout = document->firstBlock().layout();
    QList<qreal> positions;
    for (int offset = 0; offset < box.text().size(); ++offset) {
        const QTextLine line = layout->lineForTextPosition(offset);
        positions.append((line.cursorToX(offset, QTextLine::Leading) + line.cursorToX(offset, QTextLine::Trailing)) / 2);
    }
    return positions;
}

}  // namespace

class ErrorBoxTest : public QObject {
    Q_OBJECT

private slots:
    // What the user typed is isolated between the apostrophes (U+2068 ...
    // U+2069), so that the message reads in order whatever its direction.
    void showsTheMessageWithAPeriod_data()
    {
        QTest::addColumn<QString>("duration");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("text");
        QTest::newRow("both empty")
            << "" << "" << QStringLiteral("'\u2068\u2069' is not a valid floating point value.");
        QTest::newRow("duration not a number")
            << "abc" << "1" << QStringLiteral("'\u2068abc\u2069' is not a valid floating point value.");
        QTest::newRow("duration wins over day")
            << "x" << "y" << QStringLiteral("'\u2068x\u2069' is not a valid floating point value.");
        QTest::newRow("day empty") << "10" << "" << QStringLiteral("'\u2068\u2069' is not a valid integer value.");
        QTest::newRow("day with fraction")
            << "10" << "6.5" << QStringLiteral("'\u20686.5\u2069' is not a valid integer value.");
        QTest::newRow("overflow") << "1e309" << "1" << "Floating point overflow.";
        QTest::newRow("markup stays text")
            << "<b>x</b>" << "1" << QStringLiteral("'\u2068<b>x</b>\u2069' is not a valid floating point value.");
        QTest::newRow("image tag stays text")
            << "<img src=\"x.png\">" << "1"
            << QStringLiteral("'\u2068<img src=\"x.png\">\u2069' is not a valid floating point value.");
        QTest::newRow("Cyrillic text")
            << "десять" << "1" << QStringLiteral("'\u2068десять\u2069' is not a valid floating point value.");
        QTest::newRow("right-to-left text")
            << "שלום 12" << "1" << QStringLiteral("'\u2068שלום 12\u2069' is not a valid floating point value.");
        QTest::newRow("apostrophes typed")
            << "it's '1'" << "1" << QStringLiteral("'\u2068it's '1'\u2069' is not a valid floating point value.");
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

    // The message is English, so it reads from the left whatever the
    // direction of what the user typed, which keeps its own order between
    // the apostrophes.
    void theMessageIsDrawnFromTheLeft_data()
    {
        QTest::addColumn<QString>("duration");
        QTest::newRow("right-to-left text") << "שלום 12";
        QTest::newRow("Arabic text") << "مرحبا";
        QTest::newRow("Latin text") << "abc";
    }

    void theMessageIsDrawnFromTheLeft()
    {
        QFETCH(QString, duration);
        const auto form = ShownForm();
        FillFields(*form, duration, "1");
        QList<qreal> drawn;
        QString text;
        QVERIFY(RunCatchingErrorBox(*form, [&] { ClickButton(*form); }, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            drawn = DrawnPositions(*box);
            text = box->text();
        }));
        QCOMPARE(drawn.size(), text.size());

        const qsizetype opening = 0;
        const qsizetype quoted = text.indexOf(duration);
        const qsizetype closing = text.lastIndexOf(u'\'');
        const qsizetype rest = text.indexOf(QStringLiteral(" is not"));
        QVERIFY(quoted > opening && closing > quoted && rest > closing);
        for (qsizetype offset = quoted; offset < quoted + duration.size(); ++offset) {
            QVERIFY2(drawn[opening] < drawn[offset] && drawn[offset] < drawn[closing],
                     qPrintable(QString("character %1 of the quoted text is not drawn between the apostrophes")
                                    .arg(offset - quoted)));
        }
        QVERIFY2(drawn[closing] < drawn[rest], "the message does not go on right of the closing apostrophe");
        for (qsizetype offset = rest + 1; offset < text.size(); ++offset) {
            QVERIFY2(drawn[offset - 1] < drawn[offset], qPrintable(text.mid(rest)));
        }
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

    // The box is modal: a request to close the window while it is open,
    // as the window system sends it or as the program would, is refused;
    // once the box is closed the window closes.
    void windowIsNotClosedWhileTheBoxIsOpen()
    {
        const auto form = ShownForm();
        FillFields(*form, "x", "1");
        bool closedByWindowSystem = true;
        bool closedByProgram = true;
        bool visibleWhileOpen = false;
        const auto box = RunCatchingErrorBox(*form, [&] { ClickButton(*form); }, [&] {
            closedByWindowSystem = form->windowHandle()->close();
            closedByProgram = form->close();
            visibleWhileOpen = form->isVisible();
        });
        QVERIFY(box);
        QVERIFY(!closedByWindowSystem);
        QVERIFY(!closedByProgram);
        QVERIFY(visibleWhileOpen);
        QVERIFY(form->isVisible());
        QVERIFY(form->close());
    }

    void longFieldTextIsReadWholeAndGivesABoxThatFitsTheScreen_data()
    {
        QTest::addColumn<QString>("duration");
        constexpr int kLength = 100000;
        QString spaced;
        while (spaced.size() < kLength) {
            spaced += "1 ";
        }
        QTest::newRow("one long word") << QString(kLength - 1, u'1') + u'x';
        QTest::newRow("many short words") << spaced.left(kLength - 1) + u'x';
    }

    // No length limit: the text is read whole, its end included.
    void longFieldTextIsReadWholeAndGivesABoxThatFitsTheScreen()
    {
        QFETCH(QString, duration);
        const auto form = ShownForm();
        QGuiApplication::clipboard()->setText(duration);
        form->Edit1->paste();
        QCOMPARE(form->Edit1->text(), duration);
        form->Edit2->setText("1");

        const auto box = ClickCatchingErrorBox(*form);

        QVERIFY(box);
        QVERIFY2(box->screenGeometry.contains(box->frameGeometry), "the box is larger than the screen");
        QVERIFY(box->text.startsWith(QStringLiteral("'\u2068") + duration.left(8)));
        const QString end = QStringLiteral("\u2069' is not a valid floating point value.");
        QVERIFY2(box->text.endsWith(duration.right(1) + end),
                 qPrintable(box->text.right(60)));
        QVERIFY(box->text.contains(QChar(0x2026)));
        QCOMPARE(form->Label3->text(), QString());
    }
};

}  // namespace callcost::test

CALLCOST_UI_TEST_MAIN(callcost::test::ErrorBoxTest)
#include "error_box_test.moc"
