// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "calc/store_as_double.h"

#include "calc/exceptions.h"
#include "calc/failure_messages.h"

#include <cmath>

namespace callcost {

std::optional<double> TryStoreAsDouble(Extended value)
{
    const double stored = value.ToDouble();
    if (std::isinf(stored)) {
        return std::nullopt;
    }
    return stored;
}

double StoreAsDouble(Extended value)
{
    if (const std::optional<double> stored = TryStoreAsDouble(value)) {
        return *stored;
    }
    throw EOverflow(std::string(kOverflowMessage));
}

}  // namespace callcost
