// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// The operations table against MPFR, a reference written by others, where
// the build has it.

#include "extended_operations.h"
#include "mpfr_extended.h"

namespace {

struct SoftAgainstMpfr {
    using Tested = extended_operations::SoftOperations;
    using Reference = oracle::MpfrExtended;
    static constexpr const char* kName = "software type against MPFR";
    static constexpr std::uint64_t kSeeds = 0x3FF8'0000;
    static std::uint64_t Cases() { return 100000; }
};

}  // namespace

namespace extended_operations {
INSTANTIATE_TYPED_TEST_SUITE_P(SoftAgainstMpfr, Agreement, SoftAgainstMpfr);
}  // namespace extended_operations
