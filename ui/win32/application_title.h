// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include <string>

// The application's title for this executable, by the rule every window
// shares (application_title_parts.h): "C:\Program Files\CallCost.exe"
// gives "Callcost". The lower case is the system's, the same in every
// language.
std::wstring ApplicationTitle();
