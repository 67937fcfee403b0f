// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// The operations table with the x87 unit against MPFR: two references
// written by others, neither by us, that must agree where both exist.

#include "extended_operations.h"
#include "mpfr_extended.h"

#include "x87_extended.h"

namespace {

struct X87AgainstMpfr {
    using Tested = extended_operations::TypeOperations<callcost::X87Extended>;
    using Reference = oracle::MpfrExtended;
    static constexpr const char* kName = "x87 unit against MPFR";
    static constexpr std::uint64_t kSeeds = 0x3FF9'0000;
    static std::uint64_t Cases() { return 100000; }
};

}  // namespace

namespace extended_operations {
INSTANTIATE_TYPED_TEST_SUITE_P(X87AgainstMpfr, Agreement, X87AgainstMpfr);
}  // namespace extended_operations
