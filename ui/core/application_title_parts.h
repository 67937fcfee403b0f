// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include <string_view>

namespace callcost {

// The application's title is the executable's file name without the
// directory and without everything from the first "." on, every character
// after the first in lower case. These are its two parts, in UTF-8, before
// the toolkit lower-cases the second: "/opt/CallCost.Bin" gives "C" and
// "allCost". The first is one whole character, however many bytes it takes.
struct ApplicationTitleParts {
    std::string_view first;
    std::string_view rest;
};

// The parts of the title for a path whose folders end at any character of
// `directorySeparators` ("/" on Linux; "\\/" on Windows).
ApplicationTitleParts SplitApplicationTitle(std::string_view executablePath, std::string_view directorySeparators);

}  // namespace callcost
