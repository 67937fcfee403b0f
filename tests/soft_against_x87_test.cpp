// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// The operations table against the x87 unit, where there is one.
//
// CALLCOST_DIFFERENTIAL_PAIRS=N in the environment sets the number of
// cases per operation (default 200000), for a long run by hand.

#include "extended_operations.h"

#include "x87_extended.h"

#include <cstdlib>

namespace {

using callcost::ExtendedBits;
using callcost::X87Extended;
using compare_and_count::Difference;
using compare_and_count::Show;
using compare_and_count::WithOperands;
using extended_operands::Operands;
using extended_operations::CompareOverOperands;

std::uint64_t CasesPerOperation()
{
    constexpr std::uint64_t kDefault = 200000;
    const char* setting = std::getenv("CALLCOST_DIFFERENTIAL_PAIRS");
    return setting != nullptr ? std::strtoull(setting, nullptr, 10) : kDefault;
}

struct SoftAgainstX87 {
    using Tested = extended_operations::SoftOperations;
    using Reference = extended_operations::TypeOperations<X87Extended>;
    static constexpr const char* kName = "software type against the x87 unit";
    static constexpr std::uint64_t kSeeds = 0xD1FF'0000;
    static std::uint64_t Cases() { return CasesPerOperation(); }
};

// The x87 values of the comparison are built from their stored forms by
// exact scaling; each must give back the form it came from.
TEST(X87Extended, ValuesFromStoredForms)
{
    CompareOverOperands("x87 stored forms", CasesPerOperation(), SoftAgainstX87::kSeeds + 11,
                        [](Operands& o) { return o.Any(); }, [](const ExtendedBits& x) {
                            return WithOperands(Difference(X87Extended::FromBits(x).Bits(), x),
                                                [&] { return "from " + Show(x); });
                        });
}

}  // namespace

namespace extended_operations {
INSTANTIATE_TYPED_TEST_SUITE_P(SoftAgainstX87, Agreement, SoftAgainstX87);
}  // namespace extended_operations
