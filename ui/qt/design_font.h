// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include <QFont>

// The form's font as this system can draw it: the designed pixel height
// (its points at 96 pixels per inch), in the designed family where that is
// installed, otherwise in the first installed family of like widths.
QFont DesignFontOnThisSystem(const QFont& designed);
