// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include <QString>

class QWidget;

// The error box: modal, a stop icon and one OK button, over `window` and on
// its screen. The text is shown as plain text, never as markup, since it
// names what the user typed; a text too wide for the screen is shortened in
// the middle for display, and the text the message quotes is isolated and
// the message laid out from the left, so that it reads in order whatever
// the direction of what the user typed.
// Afterwards `window` and the control that had the focus get them back.
void ShowErrorBox(QWidget* window, const QString& caption, const QString& text);
