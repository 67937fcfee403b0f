// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include "calc/decimal_separator.h"

namespace callcost {

// The decimal separator of the user's regional settings, the one both the
// window and the console companion read and write with. On Linux it is
// that of the locale the environment names for LC_NUMERIC (LC_ALL,
// LC_NUMERIC, LANG), decoded in that locale's own character set, so that
// LC_CTYPE does not change it; on Windows the user's locale's. "." when
// the setting cannot be read, is not one character, or is not usable.
DecimalSeparator RegionalDecimalSeparator();

}  // namespace callcost
