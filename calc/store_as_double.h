// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include "extended.h"

#include <optional>

namespace callcost {

// The extended value rounded to the nearest double, ties to even; nothing
// when the rounded magnitude is beyond the largest double.
std::optional<double> TryStoreAsDouble(Extended value);

// The same, throwing EOverflow with "Floating point overflow" where there
// is nothing.
double StoreAsDouble(Extended value);

}  // namespace callcost
