// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include "decimal_separator.h"

#include <string>

namespace callcost {

// A double in general format with at most 15 significant digits: fixed
// notation for decimal exponents from -3 to 15, scientific otherwise
// ("1.5E-5", "1.5E15"); no thousands separators; zero is "0".
std::string FloatToStr(double value, DecimalSeparator separator);

}  // namespace callcost
