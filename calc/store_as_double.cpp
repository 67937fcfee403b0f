// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "store_as_double.h"

#include "exceptions.h"

#include <cmath>

namespace callcost {

double StoreAsDouble(Extended value)
{
    const double stored = value.ToDouble();
    if (std::isinf(stored)) {
        throw EOverflow("Floating point overflow");
    }
    return stored;
}

}  // namespace callcost
