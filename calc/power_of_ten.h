// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include "extended.h"

#include <cstdint>

namespace callcost {

// x scaled by 10^p in up to three rounded steps: by 10^(q mod 32), then by
// 10^(32 * ((q div 32) mod 16)), then by 10^(512 * (q div 512)), q = |p|,
// each factor the extended value nearest to its power. A positive p
// multiplies, a negative one divides. Callers keep p below 5120; below
// -5119 the quotient is zero.
Extended ScaleByPowerOfTen(Extended x, std::int64_t p);

}  // namespace callcost
