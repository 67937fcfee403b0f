// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include "calc/extended.h"

#include <optional>

namespace callcost {

// The extended value rounded to the nearest double, ties to even; nothing
// when the rounded magnitude is beyond the largest double.
std::optional<double> TryStoreAsDouble(Extended value);

// The same, throwing EOverflow with "Floating point overflow" where there
// is nothing. For example:
//   StoreAsDouble(StrToFloat("0.1", '.')) → 0.1
//   StoreAsDouble(StrToFloat("18446744073709551615", '.')) → 18446744073709551616
//   StoreAsDouble(StrToFloat("1.7976931348623158E308", '.')) → 1.7976931348623157E308  the largest double
//   StoreAsDouble(StrToFloat("1.797693134862315808E308", '.')) → EOverflow "Floating point overflow"
//   StoreAsDouble(StrToFloat("2E-324", '.')) → 0
double StoreAsDouble(Extended value);

}  // namespace callcost
