// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

// The extended type the calculation computes with. All its arithmetic goes
// through the few operations of this type, so that each rounding happens
// exactly where the calculation asks for one. Where long double is the x87
// 80-bit format the unit computes it; elsewhere, or when the build asks for
// it, the software type gives the same bits. The build system sets
// CALLCOST_SOFT_EXTENDED for every user of the library.

#if !defined(CALLCOST_SOFT_EXTENDED)
#error "CALLCOST_SOFT_EXTENDED must be defined (0 or 1); link the callcost_calc target"
#endif

#if CALLCOST_SOFT_EXTENDED
#include "calc/soft_extended.h"
#else
#include "calc/x87_extended.h"
#endif

namespace callcost {

#if CALLCOST_SOFT_EXTENDED
using Extended = SoftExtended;
#else
using Extended = X87Extended;
#endif

}  // namespace callcost
