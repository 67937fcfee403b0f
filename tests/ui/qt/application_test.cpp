// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// The application object: its title, what it takes from the command line
// and the regional settings, accessibility, and the end of the program.

#include "ui/qt/announcer.h"
#include "ui/qt/application_title.h"
#include "ui/qt/tbutton.h"
#include "ui/qt/tedit.h"
#include "tests/support/test_locales.h"
#include "ui/qt/tlabel.h"
#include "tests/ui/qt/window_test_support.h"

#include <QAccessible>
#include <QDeadlineTimer>
#include <QFontMetricsF>
#include <QMenu>
#include <QTimer>

#include <array>
#include <chrono>
#include <cmath>

namespace callcost::test {

namespace {

QString AccessibleName(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

void Restore(const char* name, const QByteArray& value)
{
    if (value.isNull()) {
        qunsetenv(name);
    } else {
        qputenv(name, value);
    }
}

}  // namespace

class ApplicationTest : public QObject {
    Q_OBJECT

private slots:
    void titleComesFromTheFileName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("plain") << "/usr/bin/callcost" << "callcost";
        QTest::newRow("first letter kept, rest lowered") << "/opt/CallCost" << "Callcost";
        QTest::newRow("from the first point on dropped") << "/x/Call.Cost.Bin" << "Call";
        QTest::newRow("lower first letter stays") << "cALLCOST.EXE" << "callcost";
        QTest::newRow("directory with points") << "/a.b/c.d/Program" << "Program";
        QTest::newRow("starts with a point") << "/bin/.hidden" << "";
        QTest::newRow("Cyrillic") << "/bin/СТОИМОСТЬ.x" << "Стоимость";
        QTest::newRow("digits and signs") << "/bin/CC-2000_X" << "Cc-2000_x";
    }

    void titleComesFromTheFileName()
    {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(ApplicationTitle(path), title);
    }

    // The test program runs under several file names; each run names the
    // title it must see.
    void runningProgramIsTitledAfterItsFile()
    {
        const QString expected = qEnvironmentVariable("CALLCOST_EXPECTED_TITLE", "ui_application_test");
        QCOMPARE(Application()->Title(), expected);
        QCOMPARE(QCoreApplication::applicationName(), expected);
        QCOMPARE(QGuiApplication::desktopFileName(), QString("org.callcost.CallCost"));
    }

    void qtSeesOnlyTheProgramName()
    {
        QCOMPARE(QCoreApplication::arguments().size(), 1);
    }

    void separatorComesFromTheRegionalSettings()
    {
        QCOMPARE(Application()->DecimalSeparatorText(), ExpectedSeparator());
    }

    // Read again when the system announces a change of its settings; the
    // next click uses the separator then in force.
    void separatorIsReadAgainOnALocaleChange()
    {
        const QByteArray locpath = qgetenv("LOCPATH");
        const QByteArray locale = qgetenv("LC_ALL");
        qputenv("LOCPATH", QByteArray::fromStdString(TestLocaleFolder("ps_AF.UTF-8").string()));
        qputenv("LC_ALL", "ps_AF.UTF-8");
        QEvent changed(QEvent::LocaleChange);
        QCoreApplication::sendEvent(Application(), &changed);
        const QString inPashto = Application()->DecimalSeparatorText();
        const auto form = ShownForm();
        FillFields(*form, QString("2") + QChar(0x066B) + "5", "1");
        ClickButton(*form);
        const QString line = form->Label3->text();

        Restore("LOCPATH", locpath);
        Restore("LC_ALL", locale);
        QCoreApplication::sendEvent(Application(), &changed);

        QCOMPARE(inPashto, QString(QChar(0x066B)));
        QCOMPARE(line, QString("К оплате 0") + QChar(0x066B) + "375руб.");
        QCOMPARE(Application()->DecimalSeparatorText(), ExpectedSeparator());
    }

    void labelsNameTheirFieldsForAssistiveTechnology()
    {
        const auto form = ShownForm();
        QCOMPARE(form->Label1->buddy(), form->Edit1);
        QCOMPARE(form->Label2->buddy(), form->Edit2);
        QCOMPARE(AccessibleName(form->Edit1), DesignedText(DesignedControl("Label1").text));
        QCOMPARE(AccessibleName(form->Edit2), DesignedText(DesignedControl("Label2").text));
        QCOMPARE(AccessibleName(form->Button1), DesignedText(DesignedControl("Button1").text));
    }

    void windowIsAWindowForAssistiveTechnology()
    {
        const auto form = ShownForm();
        QCOMPARE(QAccessible::queryAccessibleInterface(form.get())->role(), QAccessible::Window);
    }

    // The offscreen platform has no accessibility bridge to receive the
    // change events (the screen reader test counts them on a real bus);
    // what a reader fetches on it is the line's new name and text.
    void resultLineIsReadAsText()
    {
        const auto form = ShownForm();
        FillFields(*form, "10", "6");
        ClickButton(*form);
        const QString line = ResultLine("1.2");
        QAccessibleInterface* label = QAccessible::queryAccessibleInterface(form->Label3);
        QCOMPARE(label->role(), QAccessible::StaticText);
        QCOMPARE(label->text(QAccessible::Name), line);
        QAccessibleTextInterface* text = label->textInterface();
        QVERIFY(text);
        QCOMPARE(text->characterCount(), line.size());
        QCOMPARE(text->text(0, text->characterCount()), line);
        QCOMPARE(text->text(2, 8), line.mid(2, 6));

        int start = -1;
        int end = -1;
        QCOMPARE(text->selectionCount(), 0);
        text->setSelection(0, 2, 8);
        QCOMPARE(form->Label3->selectedCaption(), line.mid(2, 6));
        QCOMPARE(text->selectionCount(), 1);
        text->selection(0, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(2, 8));
        text->removeSelection(0);
        QVERIFY(!form->Label3->hasSelection());

        QAccessibleTextInterface* caption = QAccessible::queryAccessibleInterface(form->Label1)->textInterface();
        caption->setSelection(0, 0, 3);
        QCOMPARE(caption->selectionCount(), 0);

        const QRect first = text->characterRect(0);
        QVERIFY(QRect(form->Label3->mapToGlobal(QPoint(0, 0)), form->Label3->size()).contains(first));
        QCOMPARE(text->offsetAtPoint(first.center()), 0);
        QCOMPARE(text->offsetAtPoint(text->characterRect(9).center()), 9);
    }

    // The announcement of each result, shown once per press on a real bus
    // (the screen reader tests listen there), names the new result line.
    void resultLineIsAnnouncedAsANotification()
    {
        const auto form = ShownForm();
        auto* announcer = form->Label3->findChild<Announcer*>();
        QVERIFY(announcer);
        QVERIFY(announcer->isHidden());
        QAccessibleInterface* notification = QAccessible::queryAccessibleInterface(announcer);
        QCOMPARE(notification->role(), QAccessible::Notification);
        QCOMPARE(notification->text(QAccessible::Name), QString());

        FillFields(*form, "10", "6");
        ClickButton(*form);
        QCOMPARE(notification->text(QAccessible::Name), ResultLine("1.2"));

        form->Edit2->setText("x");
        QVERIFY(ClickCatchingErrorBox(*form));
        QCOMPARE(notification->text(QAccessible::Name), ResultLine("1.2"));
        QVERIFY(!form->Label1->findChild<Announcer*>());
    }

    void fieldsAreEditableTextForAssistiveTechnology()
    {
        const auto form = ShownForm();
        form->Edit1->setText("12 34");
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(form->Edit1);
        QCOMPARE(field->role(), QAccessible::EditableText);
        QVERIFY(field->state().editable);
        QVERIFY(field->state().focused);
        QCOMPARE(field->text(QAccessible::Value), QString("12 34"));
        QAccessibleTextInterface* text = field->textInterface();
        QVERIFY(text);
        QCOMPARE(text->characterCount(), 5);
        QCOMPARE(text->text(0, 5), QString("12 34"));

        text->setSelection(0, 1, 4);
        QCOMPARE(form->Edit1->selectedText(), QString("2 3"));
        text->setCursorPosition(2);
        QCOMPARE(text->cursorPosition(), 2);

        QAccessibleEditableTextInterface* editable = field->editableTextInterface();
        QVERIFY(editable);
        editable->insertText(2, ",5");
        QCOMPARE(form->Edit1->text(), QString("12,5 34"));
        editable->deleteText(4, 7);
        QCOMPARE(form->Edit1->text(), QString("12,5"));
        editable->replaceText(0, 2, "7");
        QCOMPARE(form->Edit1->text(), QString("7,5"));
    }

    // What a screen reader asks of a field or the result line as the caret
    // moves: the item before, at or after an offset. Every question gets an
    // answer, at the end of the text too, where Qt's own line edit never
    // answers a question about words or sentences.
    void textIsReadByItemsAtEveryOffset_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("a field") << "Edit1";
        QTest::newRow("the result line") << "Label3";
    }

    void textIsReadByItemsAtEveryOffset()
    {
        QFETCH(QString, control);
        const auto form = ShownForm();
        const QString line = "1 x. 2";
        const int length = static_cast<int>(line.size());
        form->Edit1->setText(line);
        form->Label3->setCaption(line);
        QAccessibleTextInterface* text =
            QAccessible::queryAccessibleInterface(form->findChild<QWidget*>(control))->textInterface();
        const std::array boundaries{QAccessible::CharBoundary, QAccessible::WordBoundary,
                                    QAccessible::SentenceBoundary, QAccessible::ParagraphBoundary,
                                    QAccessible::LineBoundary, QAccessible::NoBoundary};
        for (int offset = -2; offset <= length + 1; ++offset) {
            for (const QAccessible::TextBoundaryType boundary : boundaries) {
                for (int place = 0; place < 3; ++place) {
                    int start = -2;
                    int end = -2;
                    const QString item = place == 0   ? text->textBeforeOffset(offset, boundary, &start, &end)
                                         : place == 1 ? text->textAtOffset(offset, boundary, &start, &end)
                                                      : text->textAfterOffset(offset, boundary, &start, &end);
                    const QString where =
                        QString("offset %1, boundary %2, place %3").arg(offset).arg(boundary).arg(place);
                    QVERIFY2((start == -1 && end == -1) || (0 <= start && start <= end && end <= length),
                             qPrintable(where));
                    QCOMPARE(item, start < 0 ? QString() : line.mid(start, end - start));
                }
            }
        }
        int start = -1;
        int end = -1;
        QCOMPARE(text->textAtOffset(length, QAccessible::WordBoundary, &start, &end), QString("2"));
        QCOMPARE(text->textAtOffset(2, QAccessible::WordBoundary, &start, &end), QString("x"));
        QCOMPARE(text->textAtOffset(0, QAccessible::CharBoundary, &start, &end), QString("1"));
        QCOMPARE(text->textAtOffset(length, QAccessible::CharBoundary, &start, &end), QString());
        QCOMPARE(text->textBeforeOffset(length, QAccessible::CharBoundary, &start, &end), QString("2"));
        QCOMPARE(text->textAfterOffset(0, QAccessible::CharBoundary, &start, &end), QString(" "));
        QCOMPARE(text->textAtOffset(3, QAccessible::LineBoundary, &start, &end), line);
    }

    // Offset -2 asks about the item at the caret; the result line has no
    // caret and is read from its beginning.
    void textIsReadAtTheCaret_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("wordAtCaret");
        QTest::newRow("a field, its caret before the x") << "Edit1" << "x";
        QTest::newRow("the result line") << "Label3" << "1";
    }

    void textIsReadAtTheCaret()
    {
        QFETCH(QString, control);
        QFETCH(QString, wordAtCaret);
        const auto form = ShownForm();
        form->Edit1->setText("1 x. 2");
        form->Edit1->setCursorPosition(2);
        form->Label3->setCaption("1 x. 2");
        QAccessibleTextInterface* text =
            QAccessible::queryAccessibleInterface(form->findChild<QWidget*>(control))->textInterface();
        int start = -1;
        int end = -1;
        QCOMPARE(text->textAtOffset(-2, QAccessible::WordBoundary, &start, &end), wordAtCaret);
    }

    // A selection asked for from outside takes its offsets as every other
    // question does: -1 is the end of the text, an offset beyond it the
    // nearest end.
    void selectionTakesOffsetsAsEveryQuestion_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("startOffset");
        QTest::addColumn<int>("endOffset");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        for (const char* control : {"Edit1", "Label3"}) {
            QTest::addRow("%s, all to the end", control) << control << 0 << -1 << 0 << 6;
            QTest::addRow("%s, from 3 to the end", control) << control << 3 << -1 << 3 << 6;
            QTest::addRow("%s, from before the start", control) << control << -5 << 2 << 0 << 2;
            QTest::addRow("%s, to beyond the end", control) << control << 2 << 1000 << 2 << 6;
        }
    }

    void selectionTakesOffsetsAsEveryQuestion()
    {
        QFETCH(QString, control);
        QFETCH(int, startOffset);
        QFETCH(int, endOffset);
        QFETCH(int, from);
        QFETCH(int, to);
        const auto form = ShownForm();
        form->Edit1->setText("1 x. 2");
        form->Label3->setCaption("1 x. 2");
        QAccessibleTextInterface* text =
            QAccessible::queryAccessibleInterface(form->findChild<QWidget*>(control))->textInterface();
        text->setSelection(0, startOffset, endOffset);
        int start = -1;
        int end = -1;
        text->selection(0, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(from, to));
    }

    // Where the field draws each character it shows: its own idea of the
    // caret position nearest to a point just right of a character's left
    // edge is that character's offset, with the text scrolled too. The
    // field shows the last character, where its caret is.
    void charactersStandWhereTheFieldDrawsThem_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("short") << "12,5 AVA";
        QTest::newRow("scrolled to its end") << QString("1234567890 ").repeated(20);
    }

    void charactersStandWhereTheFieldDrawsThem()
    {
        QFETCH(QString, line);
        const auto form = ShownForm();
        form->Edit1->setText(line);
        form->Edit1->repaint();
        QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(form->Edit1)->textInterface();
        const QRect shown(form->Edit1->mapToGlobal(form->Edit1->textPlace().topLeft()),
                          form->Edit1->textPlace().size());
        QVERIFY(shown.contains(text->characterRect(static_cast<int>(line.size()) - 1)));
        for (int offset = 0; offset < line.size(); ++offset) {
            const QRect character = text->characterRect(offset);
            if (!shown.contains(character)) {
                continue;
            }
            const QPoint inside(character.left() + character.width() / 3, character.center().y());
            QCOMPARE(form->Edit1->cursorPositionAt(form->Edit1->mapFromGlobal(inside)), offset);
            QCOMPARE(text->offsetAtPoint(inside), offset);
        }
    }

    // A field of a million characters answers a hundred questions about
    // where they stand, all over its second half, long before a reader
    // would give up, the measure of the text included: each answer comes
    // from one measure, where measuring the text up to each offset took
    // seconds. The positions follow the offsets, one digit's width a
    // character.
    void positionsInALongFieldAreAnsweredAtOnce()
    {
        const auto form = ShownForm();
        const int length = 1'000'000;
        form->Edit1->setText(QString(length, QLatin1Char('0')));
        QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(form->Edit1)->textInterface();
        const qreal digit = QFontMetricsF(form->Edit1->font()).horizontalAdvance(QLatin1Char('0'));
        const QDeadlineTimer deadline(std::chrono::seconds(3));
        const int first = text->characterRect(0).left();
        for (int offset = length / 2; offset < length; offset += length / 200) {
            QVERIFY2(!deadline.hasExpired(), qPrintable(QString("still answering at offset %1").arg(offset)));
            const QRect character = text->characterRect(offset);
            QVERIFY2(std::abs(character.left() - first - offset * digit) <= 1,
                     qPrintable(QString("offset %1 at %2").arg(offset).arg(character.left() - first)));
            QVERIFY(character.width() > 0);
        }
    }

    // Qt's own texts in the user's language where Qt has them translated:
    // Russian, but not Pashto.
    void qtsOwnTextsAreInTheUsersLanguage()
    {
        const auto form = ShownForm();
        const std::unique_ptr<QMenu> menu(form->Edit1->createStandardContextMenu());
        const QString undo = menu->actions().front()->text();
        if (qgetenv("CALLCOST_TEST_LOCALE").startsWith("ru_")) {
            QVERIFY2(undo.startsWith("&Отменить"), qPrintable(undo));
        } else {
            QVERIFY2(undo.startsWith("&Undo"), qPrintable(undo));
        }
    }

    void firstFormIsTheMainFormAndClosingItEndsWithZero()
    {
        TForm1* form = Application()->CreateForm<TForm1>();
        TForm1* second = Application()->CreateForm<TForm1>();
        QCOMPARE(Application()->MainForm(), form);
        QCOMPARE(form->windowIconText(), Application()->Title());
        QCOMPARE(second->windowIconText(), QString());

        QTimer::singleShot(0, form, [form] {
            QVERIFY(form->isVisible());
            form->close();
        });
        QCOMPARE(Application()->Run(), 0);
        QVERIFY(!form->isVisible());
    }
};

}  // namespace callcost::test

CALLCOST_UI_TEST_MAIN(callcost::test::ApplicationTest)
#include "application_test.moc"
