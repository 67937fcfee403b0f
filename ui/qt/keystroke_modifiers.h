// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

class QKeyEvent;

// The modifiers of a key event as the accessibility bus names them: the
// window system's own modifier state (Shift, Lock, Control and Mod1 to
// Mod5, as X11 and Wayland give it with the event), and the Num Lock bit
// while Num Lock is on. Where the window system gives no state of its own,
// Shift, Control and Alt from Qt's modifiers.
//
// Num Lock is on when the keyboard's Num Lock modifier is in the event's
// state, where the window system names it (X11); otherwise, for a keypad
// key, when it types a digit or the decimal separator, which the keypad
// does exactly while Num Lock is on (or Shift reverses it). A screen reader
// takes the keypad's keys for its own commands unless it is told so.
int KeystrokeModifiers(const QKeyEvent& event);

// The same, with Num Lock's modifier mask in the event's native state
// given: 0 where it is not known.
int KeystrokeModifiers(const QKeyEvent& event, unsigned numLockMask);
