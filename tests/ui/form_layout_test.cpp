// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// The window as designed: controls, places, texts and font, the result
// line's size, and the scroll bars.

#include "tbutton.h"
#include "tedit.h"
#include "tlabel.h"
#include "window_test_support.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QScrollBar>
#include <QWheelEvent>

namespace callcost::test {

namespace {

QStringList ControlNames(const TForm1& form)
{
    QStringList names;
    for (const QObject* child : form.children()) {
        if (child->isWidgetType() && child != form.HorizontalScrollBar() && child != form.VerticalScrollBar() &&
            child != form.ScrollCorner()) {
            names.append(child->objectName());
        }
    }
    return names;
}

void ShowResult(TForm1& form, const QString& duration)
{
    FillFields(form, duration, "1");
    ClickButton(form);
}

int TextWidth(const TLabel& label)
{
    return QFontMetrics(label.font()).horizontalAdvance(label.text());
}

}  // namespace

class FormLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void controlsStandAsDesigned()
    {
        const auto form = ShownForm();
        QCOMPARE(form->windowTitle(), QString("Стоимость разговора"));
        QCOMPARE(ControlNames(*form),
                 (QStringList{"Label1", "Label2", "Label3", "Edit1", "Edit2", "Button1"}));
        QCOMPARE(form->Label1->text(), QString("Длительность (мин.)"));
        QCOMPARE(form->Label2->text(), QString("Номер дня недели"));
        QCOMPARE(form->Label3->text(), QString());
        QCOMPARE(form->Button1->text(), QString("Вычислить"));
        QCOMPARE(form->Edit1->text(), QString());
        QCOMPARE(form->Edit2->text(), QString());
        QCOMPARE(form->Label1->pos(), QPoint(8, 16));
        QCOMPARE(form->Label2->pos(), QPoint(16, 48));
        QCOMPARE(form->Label3->pos(), QPoint(16, 80));
        QCOMPARE(form->Edit1->geometry(), QRect(120, 16, 49, 21));
        QCOMPARE(form->Edit2->geometry(), QRect(120, 48, 49, 21));
        QCOMPARE(form->Button1->geometry(), QRect(72, 120, 75, 25));
        QCOMPARE(form->font().pixelSize(), 11);
        if (QFontDatabase::hasFamily("Liberation Sans")) {
            QCOMPARE(QFontInfo(form->Label1->font()).family(), QString("Liberation Sans"));
        }
        QVERIFY(!form->Button1->isDefault());
        QVERIFY(!form->Button1->autoDefault());
    }

    void windowOpensAtItsDesignedPlaceAndSize()
    {
        const auto form = ShownForm();
        QCOMPARE(form->frameGeometry(), QRect(200, 108, 225, 181));
        QCOMPARE(form->windowState(), Qt::WindowNoState);
    }

    void captionsEndLeftOfTheFields()
    {
        const auto form = ShownForm();
        for (const TLabel* label : {form->Label1, form->Label2}) {
            QCOMPARE(label->width(), TextWidth(*label));
            QVERIFY2(label->geometry().right() < form->Edit1->x(), qPrintable(label->objectName()));
        }
    }

    void resultLineFitsEachNewText()
    {
        const auto form = ShownForm();
        QCOMPARE(form->Label3->width(), QFontMetrics(form->font()).horizontalAdvance(u' '));

        ShowResult(*form, WithSeparatorInForce("1.23456789"));
        const int wide = form->Label3->width();
        QCOMPARE(wide, TextWidth(*form->Label3));

        ShowResult(*form, "2");
        QCOMPARE(form->Label3->width(), TextWidth(*form->Label3));
        QVERIFY(form->Label3->width() < wide);
        QCOMPARE(form->Label3->pos(), QPoint(16, 80));
    }

    void scrollBarsFollowTheClientArea_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<bool>("vertical");
        QTest::newRow("designed") << QSize(225, 181) << false << false;
        QTest::newRow("exactly the controls") << QSize(169, 145) << false << false;
        QTest::newRow("one pixel too narrow") << QSize(168, 400) << true << false;
        QTest::newRow("one pixel too low") << QSize(400, 144) << false << true;
        QTest::newRow("both") << QSize(100, 100) << true << true;
    }

    void scrollBarsFollowTheClientArea()
    {
        QFETCH(QSize, client);
        QFETCH(bool, horizontal);
        QFETCH(bool, vertical);
        const auto form = ShownForm();
        form->resize(client);
        QCOMPARE(form->HorizontalScrollBar()->isVisible(), horizontal);
        QCOMPARE(form->VerticalScrollBar()->isVisible(), vertical);
        QCOMPARE(form->ScrollCorner()->isVisible(), horizontal && vertical);
    }

    // Where the bars meet, the window's colour covers the content.
    void cornerOfTheBarsIsPainted()
    {
        const auto form = ShownForm();
        form->resize(100, 100);
        const QRect corner(form->VerticalScrollBar()->x(), form->HorizontalScrollBar()->y(),
                           form->VerticalScrollBar()->width(), form->HorizontalScrollBar()->height());
        QCOMPARE(form->ScrollCorner()->geometry(), corner);
        QVERIFY(form->ScrollCorner()->autoFillBackground());
        // Above every control, so that none shows through.
        const QWidget* top = form->childAt(corner.center());
        QCOMPARE(top, form->ScrollCorner());
        const QImage shown = form->grab(corner).toImage();
        const QColor window = form->palette().color(QPalette::Window);
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                QCOMPARE(shown.pixelColor(x, y), window);
            }
        }
    }

    void wheelScrollsTheWindowWhenABarShows_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QPoint>("wheel");
        QTest::addColumn<QPoint>("shift");
        // A notch down moves the content up by some lines.
        QTest::newRow("vertical bar, wheel down") << QSize(400, 100) << QPoint(0, -120) << QPoint(0, -1);
        QTest::newRow("horizontal bar only, wheel down") << QSize(100, 400) << QPoint(0, -120) << QPoint(-1, 0);
        QTest::newRow("both, sideways wheel") << QSize(100, 100) << QPoint(-120, 0) << QPoint(-1, 0);
        QTest::newRow("both, wheel down") << QSize(100, 100) << QPoint(0, -120) << QPoint(0, -1);
        QTest::newRow("no bar") << QSize(225, 181) << QPoint(0, -120) << QPoint(0, 0);
    }

    void wheelScrollsTheWindowWhenABarShows()
    {
        QFETCH(QSize, client);
        QFETCH(QPoint, wheel);
        QFETCH(QPoint, shift);
        const auto form = ShownForm();
        form->resize(client);
        const QPoint before = form->Label1->pos();
        const QPointF at(form->Label1->geometry().center());
        QWheelEvent event(at, form->mapToGlobal(at), QPoint(), wheel, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(form.get(), &event);
        const QPoint moved = form->Label1->pos() - before;
        QCOMPARE(QPoint(moved.x() < 0 ? -1 : moved.x() > 0 ? 1 : 0, moved.y() < 0 ? -1 : moved.y() > 0 ? 1 : 0),
                 shift);
    }

    // The error box is parented to the form but is a window of its own.
    void openErrorBoxIsNoPartOfTheContent()
    {
        const auto form = ShownForm();
        FillFields(*form, "x", "1");
        std::optional<bool> barsAtDesignedSize;
        std::optional<bool> barsWhenSmaller;
        QPoint edit1WhenSmaller;
        const auto box = RunCatchingErrorBox(*form, [&] { ClickButton(*form); }, [&] {
            barsAtDesignedSize = form->HorizontalScrollBar()->isVisible() || form->VerticalScrollBar()->isVisible();
            form->resize(100, 100);
            barsWhenSmaller = form->HorizontalScrollBar()->isVisible() && form->VerticalScrollBar()->isVisible();
            form->HorizontalScrollBar()->setValue(10);
            edit1WhenSmaller = form->Edit1->pos();
        });

        QVERIFY(box);
        QCOMPARE(barsAtDesignedSize, false);
        QCOMPARE(barsWhenSmaller, true);
        QCOMPARE(edit1WhenSmaller, QPoint(110, 16));
        QCOMPARE(form->HorizontalScrollBar()->maximum(), 169 - form->VerticalScrollBar()->x());
    }

    void scrollingMovesTheControlsAndBack()
    {
        const auto form = ShownForm();
        form->resize(100, 100);
        form->HorizontalScrollBar()->setValue(form->HorizontalScrollBar()->maximum());
        form->VerticalScrollBar()->setValue(30);
        const int scrolledX = form->HorizontalScrollBar()->value();
        QCOMPARE(form->Edit1->pos(), QPoint(120 - scrolledX, 16 - 30));
        QCOMPARE(form->Edit1->geometry().right() + 1, form->VerticalScrollBar()->x());

        form->resize(225, 181);
        QVERIFY(!form->HorizontalScrollBar()->isVisible());
        QCOMPARE(form->Edit1->pos(), QPoint(120, 16));
        QCOMPARE(form->Button1->pos(), QPoint(72, 120));
    }

    void extentFollowsTheResultLine()
    {
        const auto form = ShownForm();
        form->resize(169, 181);
        ShowResult(*form, WithSeparatorInForce("1.23456789012345"));
        QVERIFY(form->Label3->geometry().right() + 1 > 169);
        QVERIFY(form->HorizontalScrollBar()->isVisible());
        QCOMPARE(form->HorizontalScrollBar()->maximum(),
                 form->Label3->geometry().right() + 1 - 169);

        ShowResult(*form, "2");
        QVERIFY(!form->HorizontalScrollBar()->isVisible());
    }

    void focusedControlIsScrolledIntoView()
    {
        const auto form = ShownForm();
        form->resize(100, 100);
        const QRect client(0, 0, form->VerticalScrollBar()->x(), form->HorizontalScrollBar()->y());
        for (QWidget* control : QList<QWidget*>{form->Edit2, form->Button1, form->Edit1}) {
            PressKey(*form, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), control);
            QVERIFY2(client.contains(control->geometry()), qPrintable(control->objectName()));
        }
    }

    void anArrowScrollsByALineOfText()
    {
        const auto form = ShownForm();
        form->resize(100, 100);
        const int line = QFontMetrics(form->font()).height();
        QVERIFY(line >= 10);
        form->HorizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        form->VerticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(form->Edit1->pos(), QPoint(120 - line, 16 - line));
    }

    void scrollBarsTakeNoFocus()
    {
        const auto form = ShownForm();
        form->resize(100, 100);
        QCOMPARE(form->HorizontalScrollBar()->focusPolicy(), Qt::NoFocus);
        QCOMPARE(form->VerticalScrollBar()->focusPolicy(), Qt::NoFocus);
    }
};

}  // namespace callcost::test

CALLCOST_UI_TEST_MAIN(callcost::test::FormLayoutTest)
#include "form_layout_test.moc"
