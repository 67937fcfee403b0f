// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// The window as its form description designs it (tform1_design.h, made
// from tform1.ui): controls, places, texts and font, the result line's
// size, and the scroll bars.

#include "ui/qt/tbutton.h"
#include "ui/qt/tedit.h"
#include "ui/qt/tlabel.h"
#include "tests/ui/qt/window_test_support.h"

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

QStringList DesignedNames()
{
    QStringList names;
    for (const design::ControlDesign& control : kDesign.controls) {
        names.append(DesignedText(control.name));
    }
    return names;
}

QString ShownText(const QWidget& control)
{
    if (const auto* label = qobject_cast<const TLabel*>(&control)) {
        return label->text();
    }
    if (const auto* edit = qobject_cast<const TEdit*>(&control)) {
        return edit->text();
    }
    return qobject_cast<const TButton*>(&control)->text();
}

// 8 points at 96 pixels per inch.
int DesignedFontPixels()
{
    return qRound(kDesign.fontPointSize * 96 / 72.0);
}

QPoint DesignedPlace(std::string_view name)
{
    return DesignedBounds(name).topLeft();
}

}  // namespace

class FormLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void controlsStandAsDesigned()
    {
        const auto form = ShownForm();
        QCOMPARE(form->windowTitle(), DesignedText(kDesign.caption));
        QCOMPARE(ControlNames(*form), DesignedNames());
        for (const design::ControlDesign& designed : kDesign.controls) {
            const QString name = DesignedText(designed.name);
            const auto* control = form->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
            QVERIFY2(control, qPrintable(name));
            QCOMPARE(QString(control->metaObject()->className()), DesignedText(designed.className));
            QCOMPARE(ShownText(*control), DesignedText(designed.text));
            // Labels take the width of their text; the rest keep their size.
            if (designed.kind == design::ControlKind::Label) {
                QCOMPARE(control->pos(), DesignedPlace(designed.name));
            } else {
                QCOMPARE(control->geometry(), DesignedBounds(designed.name));
            }
            if (!designed.buddy.empty()) {
                QCOMPARE(qobject_cast<const TLabel*>(control)->buddy()->objectName(), DesignedText(designed.buddy));
            }
        }
        QCOMPARE(form->font().pixelSize(), DesignedFontPixels());
        if (QFontDatabase::hasFamily("Liberation Sans")) {
            QCOMPARE(QFontInfo(form->Label1->font()).family(), QString("Liberation Sans"));
        }
        QVERIFY(!form->Button1->isDefault());
        QVERIFY(!form->Button1->autoDefault());
    }

    void windowOpensAtItsDesignedPlaceAndSize()
    {
        const auto form = ShownForm();
        QCOMPARE(form->frameGeometry(),
                 QRect(kDesign.outer.left, kDesign.outer.top, kDesign.outer.width, kDesign.outer.height));
        QCOMPARE(form->windowState(), Qt::WindowNoState);
    }

    void captionsEndLeftOfTheFields()
    {
        const auto form = ShownForm();
        for (const TLabel* label : {form->Label1, form->Label2}) {
            QCOMPARE(label->width(), TextWidth(*label));
            QVERIFY2(label->geometry().right() < label->buddy()->x(), qPrintable(label->objectName()));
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
        QCOMPARE(form->Label3->pos(), DesignedPlace("Label3"));
    }

    void scrollBarsFollowTheClientArea_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<bool>("vertical");
        const QSize extent = DesignedExtent();
        QTest::newRow("designed") << DesignedOuterSize() << false << false;
        QTest::newRow("exactly the controls") << extent << false << false;
        QTest::newRow("one pixel too narrow") << QSize(extent.width() - 1, 400) << true << false;
        QTest::newRow("one pixel too low") << QSize(400, extent.height() - 1) << false << true;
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
        QTest::newRow("no bar") << DesignedOuterSize() << QPoint(0, -120) << QPoint(0, 0);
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
        QCOMPARE(edit1WhenSmaller, DesignedPlace("Edit1") - QPoint(10, 0));
        QCOMPARE(form->HorizontalScrollBar()->maximum(), DesignedExtent().width() - form->VerticalScrollBar()->x());
    }

    void scrollingMovesTheControlsAndBack()
    {
        const auto form = ShownForm();
        form->resize(100, 100);
        form->HorizontalScrollBar()->setValue(form->HorizontalScrollBar()->maximum());
        form->VerticalScrollBar()->setValue(30);
        const int scrolledX = form->HorizontalScrollBar()->value();
        QCOMPARE(form->Edit1->pos(), DesignedPlace("Edit1") - QPoint(scrolledX, 30));
        QCOMPARE(form->Edit1->geometry().right() + 1, form->VerticalScrollBar()->x());

        form->resize(DesignedOuterSize());
        QVERIFY(!form->HorizontalScrollBar()->isVisible());
        QCOMPARE(form->Edit1->pos(), DesignedPlace("Edit1"));
        QCOMPARE(form->Button1->pos(), DesignedPlace("Button1"));
    }

    void extentFollowsTheResultLine()
    {
        const auto form = ShownForm();
        const int controlsWidth = DesignedExtent().width();
        form->resize(controlsWidth, DesignedOuterSize().height());
        ShowResult(*form, WithSeparatorInForce("1.23456789012345"));
        QVERIFY(form->Label3->geometry().right() + 1 > controlsWidth);
        QVERIFY(form->HorizontalScrollBar()->isVisible());
        QCOMPARE(form->HorizontalScrollBar()->maximum(),
                 form->Label3->geometry().right() + 1 - controlsWidth);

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
        QCOMPARE(form->Edit1->pos(), DesignedPlace("Edit1") - QPoint(line, line));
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
