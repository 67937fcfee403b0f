// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include <QString>

// The application's title for an executable: its file name without the
// directory and without everything from the first "." on, every character
// after the first in lower case ("/opt/CallCost.Bin" gives "Callcost").
QString ApplicationTitle(const QString& executablePath);
