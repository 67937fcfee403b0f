// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// The modifiers a key is told to the accessibility bus with: the window
// system's own state, and Num Lock, on which a screen reader decides
// whether a keypad key types or is its command.

#include "ui/qt/keystroke_modifiers.h"

#include <QKeyEvent>
#include <QtTest>

namespace callcost::test {

namespace {

constexpr int kNumLock = 1 << 14;
// X11's core state bits, and its usual Num Lock modifier, Mod2.
constexpr quint32 kShift = 1 << 0;
constexpr quint32 kControl = 1 << 2;
constexpr quint32 kMod2 = 1 << 4;

QKeyEvent Key(int key, Qt::KeyboardModifiers modifiers, quint32 scanCode, quint32 symbol, quint32 state)
{
    return QKeyEvent(QEvent::KeyPress, key, modifiers, scanCode, symbol, state);
}

}  // namespace

class KeystrokeModifiersTest : public QObject {
    Q_OBJECT

private slots:
    void toldModifiers_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("qtModifiers");
        QTest::addColumn<uint>("scanCode");
        QTest::addColumn<uint>("symbol");
        QTest::addColumn<uint>("state");
        QTest::addColumn<uint>("numLockMask");
        QTest::addColumn<int>("told");
        const int keypad = Qt::KeypadModifier;
        QTest::newRow("keypad 1, Num Lock in the state")
            << int(Qt::Key_1) << keypad << 87U << 0xffb1U << kMod2 << kMod2 << int(kMod2) + kNumLock;
        QTest::newRow("keypad End, Num Lock off") << int(Qt::Key_End) << keypad << 87U << 0xff9cU << 0U << kMod2 << 0;
        QTest::newRow("keypad +, Num Lock in the state")
            << int(Qt::Key_Plus) << keypad << 86U << 0xffabU << kMod2 << kMod2 << int(kMod2) + kNumLock;
        QTest::newRow("keypad +, Num Lock off") << int(Qt::Key_Plus) << keypad << 86U << 0xffabU << 0U << kMod2 << 0;
        QTest::newRow("keypad decimal key, no mask known: it types")
            << int(Qt::Key_Period) << keypad << 91U << 0xffaeU << 0U << 0U << kNumLock;
        QTest::newRow("keypad separator, no mask known: it types")
            << int(Qt::Key_Comma) << keypad << 91U << 0xffacU << 0U << 0U << kNumLock;
        QTest::newRow("keypad Delete, no mask known: it moves")
            << int(Qt::Key_Delete) << keypad << 91U << 0xff9fU << 0U << 0U << 0;
        QTest::newRow("keypad 5 with Shift, no mask known")
            << int(Qt::Key_5) << int(Qt::ShiftModifier | Qt::KeypadModifier) << 84U << 0xffb5U << kShift << 0U
            << int(kShift) + kNumLock;
        QTest::newRow("a letter with Num Lock on is no keypad key")
            << int(Qt::Key_A) << 0 << 38U << 0x61U << kMod2 << kMod2 << int(kMod2);
        QTest::newRow("Ctrl+Shift+Tab, the state as given")
            << int(Qt::Key_Backtab) << int(Qt::ControlModifier | Qt::ShiftModifier) << 23U << 0xfe20U
            << (kShift | kControl) << 0U << int(kShift | kControl);
        QTest::newRow("no state of the window system's: Qt's modifiers")
            << int(Qt::Key_A) << int(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier) << 0U << 0U << 0U
            << 0U << (1 | 4 | 8);
        QTest::newRow("no state of the window system's: the Shift key itself")
            << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << 0U << 0U << 0U << 0U << 0;
    }

    void toldModifiers()
    {
        QFETCH(int, key);
        QFETCH(int, qtModifiers);
        QFETCH(uint, scanCode);
        QFETCH(uint, symbol);
        QFETCH(uint, state);
        QFETCH(uint, numLockMask);
        QFETCH(int, told);
        const QKeyEvent event = Key(key, Qt::KeyboardModifiers(qtModifiers), scanCode, symbol, state);
        QCOMPARE(KeystrokeModifiers(event, numLockMask), told);
    }
};

}  // namespace callcost::test

QTEST_GUILESS_MAIN(callcost::test::KeystrokeModifiersTest)
#include "keystroke_modifiers_test.moc"
