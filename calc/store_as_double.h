// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include "extended.h"

namespace callcost {

// The extended value rounded to the nearest double, ties to even. Throws
// EOverflow with "Floating point overflow" when the rounded magnitude is
// beyond the largest double.
double StoreAsDouble(Extended value);

}  // namespace callcost
