// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "ui/qt/keystroke_modifiers.h"

#include <QGuiApplication>
#include <QKeyEvent>

#ifdef CALLCOST_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#endif

namespace {

// The bits of the accessibility bus's modifier set: those of X11's core
// state, and its own bit for Num Lock.
constexpr int kShiftBit = 1 << 0;
constexpr int kControlBit = 1 << 2;
constexpr int kAltBit = 1 << 3;
constexpr int kCoreModifiers = 0xff;
constexpr int kNumLockBit = 1 << 14;

// The key symbols of the keypad: those it gives with Num Lock on are the
// digits and the decimal key's two symbols.
constexpr unsigned kKeypadFirstSymbol = 0xff80;
constexpr unsigned kKeypadLastSymbol = 0xffbd;
constexpr unsigned kKeypadZeroSymbol = 0xffb0;
constexpr unsigned kKeypadNineSymbol = 0xffb9;
constexpr unsigned kKeypadSeparatorSymbol = 0xffac;
constexpr unsigned kKeypadDecimalSymbol = 0xffae;

bool IsKeypadSymbol(unsigned symbol)
{
    return symbol >= kKeypadFirstSymbol && symbol <= kKeypadLastSymbol;
}

bool IsNumericKeypadSymbol(unsigned symbol)
{
    return (symbol >= kKeypadZeroSymbol && symbol <= kKeypadNineSymbol) || symbol == kKeypadSeparatorSymbol ||
           symbol == kKeypadDecimalSymbol;
}

int QtModifiers(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    int bits = 0;
    if (modifiers.testFlag(Qt::ShiftModifier) && event.key() != Qt::Key_Shift) {
        bits |= kShiftBit;
    }
    if (modifiers.testFlag(Qt::ControlModifier) && event.key() != Qt::Key_Control) {
        bits |= kControlBit;
    }
    if (modifiers.testFlag(Qt::AltModifier) && event.key() != Qt::Key_Alt) {
        bits |= kAltBit;
    }
    return bits;
}

#ifdef CALLCOST_HAVE_XCB
constexpr xcb_keysym_t kNumLockSymbol = 0xff7f;

template <typename Reply>
using ReplyOf = std::unique_ptr<Reply, decltype(&std::free)>;

// The core modifier whose keys include one that gives Num_Lock, read from
// the X server's mappings as they are now; 0 when there is none.
unsigned X11NumLockMask(xcb_connection_t* connection)
{
    const ReplyOf<xcb_get_modifier_mapping_reply_t> modifierMap(
        xcb_get_modifier_mapping_reply(connection, xcb_get_modifier_mapping(connection), nullptr), &std::free);
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const auto keycodeCount = static_cast<uint8_t>(setup->max_keycode - setup->min_keycode + 1);
    const ReplyOf<xcb_get_keyboard_mapping_reply_t> keyboardMap(
        xcb_get_keyboard_mapping_reply(
            connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, keycodeCount), nullptr),
        &std::free);
    if (modifierMap == nullptr || keyboardMap == nullptr) {
        return 0;
    }
    const xcb_keycode_t* modifierKeys = xcb_get_modifier_mapping_keycodes(modifierMap.get());
    const int keysPerModifier = modifierMap->keycodes_per_modifier;
    const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(keyboardMap.get());
    const int symbolsPerKey = keyboardMap->keysyms_per_keycode;
    const int symbolCount = xcb_get_keyboard_mapping_keysyms_length(keyboardMap.get());
    for (int modifier = 0; modifier < 8; ++modifier) {
        for (int slot = 0; slot < keysPerModifier; ++slot) {
            const int keycode = modifierKeys[modifier * keysPerModifier + slot];
            if (keycode < setup->min_keycode) {
                continue;
            }
            const int first = (keycode - setup->min_keycode) * symbolsPerKey;
            for (int symbol = first; symbol < first + symbolsPerKey && symbol < symbolCount; ++symbol) {
                if (symbols[symbol] == kNumLockSymbol) {
                    return 1U << modifier;
                }
            }
        }
    }
    return 0;
}
#endif

// Where Num Lock is a modifier of the window system's own state (X11).
unsigned NumLockMaskOfThisDisplay()
{
#ifdef CALLCOST_HAVE_XCB
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        if (const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
            return X11NumLockMask(x11->connection());
        }
    }
#endif
    return 0;
}

bool NumLockIsOn(const QKeyEvent& event, unsigned numLockMask)
{
    if (numLockMask != 0) {
        return (event.nativeModifiers() & numLockMask) != 0;
    }
    return IsNumericKeypadSymbol(event.nativeVirtualKey());
}

}  // namespace

// Only for a keypad key does Num Lock change what a screen reader does
// with it, so only then is the mapping read.
int KeystrokeModifiers(const QKeyEvent& event)
{
    return KeystrokeModifiers(event, IsKeypadSymbol(event.nativeVirtualKey()) ? NumLockMaskOfThisDisplay() : 0);
}

int KeystrokeModifiers(const QKeyEvent& event, unsigned numLockMask)
{
    int bits = event.nativeScanCode() != 0 ? static_cast<int>(event.nativeModifiers()) & kCoreModifiers
                                           : QtModifiers(event);
    if (IsKeypadSymbol(event.nativeVirtualKey()) && NumLockIsOn(event, numLockMask)) {
        bits |= kNumLockBit;
    }
    return bits;
}
