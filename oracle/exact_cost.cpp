// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// The cost of a call, each product formed in extended precision and
// stored as a double.

#include "oracle/exact_model.h"

namespace oracle {

double ModelCallCost(double duration, std::int32_t day)
{
    static const ExtendedBits rate = NearestExtendedToRatio(15, 100);
    static const ExtendedBits reduction = NearestExtendedToRatio(8, 10);
    const auto timesInExtended = [](double value, const ExtendedBits& factor) {
        // Both factors are below 1, so the product fits a double.
        return StoreInDouble(Multiply(ExtendedFromDouble(value), factor)).value();
    };
    double cost = timesInExtended(duration, rate);
    if (day == 6 || day == 7) {
        cost = timesInExtended(cost, reduction);
    }
    return cost;
}

}  // namespace oracle
