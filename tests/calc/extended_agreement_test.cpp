// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// The operations table of extended_operations.h for every pairing this
// target has: the software type against the exact model everywhere;
// against the x87 unit and against MPFR where they exist; and the unit
// against MPFR, two references written by others that must agree. One
// file, so that the table and GoogleTest are compiled once.
//
// CALLCOST_DIFFERENTIAL_PAIRS=N in the environment sets the number of
// cases per operation against the unit (default 200000), for a long run by
// hand.

#include "oracle/exact_model.h"
#include "tests/calc/extended_operations.h"

#if CALLCOST_TEST_X87
#include "calc/x87_extended.h"
#endif
#if CALLCOST_TEST_MPFR
#include "oracle/mpfr_extended.h"
#endif

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>

namespace callcost::test {
namespace {

// The model works on stored forms itself.
struct ModelOperations {
    static ExtendedBits Multiply(ExtendedBits a, ExtendedBits b) { return oracle::Multiply(a, b); }
    static ExtendedBits Divide(ExtendedBits a, ExtendedBits b) { return oracle::Divide(a, b); }
    static ExtendedBits TimesTen(ExtendedBits x) { return oracle::TimesTen(x); }
    static ExtendedBits PlusDigit(ExtendedBits x, unsigned digit) { return oracle::PlusDigit(x, digit); }
    static ExtendedBits RoundedToInteger(ExtendedBits x) { return oracle::RoundToInteger(x); }
    static std::uint64_t ToUnsigned(ExtendedBits x) { return oracle::UnsignedOf(x); }
    static double ToDouble(ExtendedBits x)
    {
        // The model has no infinity: it tells an overflow.
        const std::optional<double> stored = oracle::StoreInDouble(x);
        const double infinity = std::numeric_limits<double>::infinity();
        return stored ? *stored : (IsNegative(x) ? -infinity : infinity);
    }
    static ExtendedBits FromDouble(double value) { return oracle::ExtendedFromDouble(value); }
    static ExtendedBits FromInteger(std::uint64_t value) { return oracle::ExtendedFromInteger(value); }
    static ExtendedBits Negated(ExtendedBits x) { return oracle::Negated(x); }
    static ExtendedBits Magnitude(ExtendedBits x) { return oracle::Magnitude(x); }
    static bool IsZero(ExtendedBits x) { return extended_format::IsZero(x); }
    static bool IsInfinite(ExtendedBits x) { return extended_format::IsInfinite(x); }
    static bool IsNegative(ExtendedBits x) { return extended_format::IsNegative(x); }
};

struct SoftAgainstModel {
    using Tested = SoftOperations;
    using Reference = ModelOperations;
    static constexpr const char* kName = "software type against the model";
    static constexpr std::uint64_t kSeeds = 0x50F7'0000;
    // The model rounds with big integers, so fewer cases than against the unit.
    static std::uint64_t Cases() { return 100000; }
};

}  // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(SoftAgainstModel, Agreement, SoftAgainstModel);

#if CALLCOST_TEST_X87
namespace {

using callcost::X87Extended;

std::uint64_t CasesAgainstTheUnit()
{
    constexpr std::uint64_t kDefault = 200000;
    const char* setting = std::getenv("CALLCOST_DIFFERENTIAL_PAIRS");
    return setting != nullptr ? std::strtoull(setting, nullptr, 10) : kDefault;
}

struct SoftAgainstX87 {
    using Tested = SoftOperations;
    using Reference = TypeOperations<X87Extended>;
    static constexpr const char* kName = "software type against the x87 unit";
    static constexpr std::uint64_t kSeeds = 0xD1FF'0000;
    static std::uint64_t Cases() { return CasesAgainstTheUnit(); }
};

// The x87 values of the comparison are built from their stored forms by
// exact scaling; each must give back the form it came from.
TEST(X87Extended, ValuesFromStoredForms)
{
    CompareOverOperands("x87 stored forms", CasesAgainstTheUnit(), SoftAgainstX87::kSeeds + 11,
                        [](Operands& o) { return o.Any(); }, [](const ExtendedBits& x) {
                            return WithOperands(Difference(X87Extended::FromBits(x).Bits(), x),
                                                [&] { return "from " + Show(x); });
                        });
}

}  // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(SoftAgainstX87, Agreement, SoftAgainstX87);
#endif

#if CALLCOST_TEST_MPFR
namespace {

struct SoftAgainstMpfr {
    using Tested = SoftOperations;
    using Reference = oracle::MpfrExtended;
    static constexpr const char* kName = "software type against MPFR";
    static constexpr std::uint64_t kSeeds = 0x3FF8'0000;
    static std::uint64_t Cases() { return 100000; }
};

}  // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(SoftAgainstMpfr, Agreement, SoftAgainstMpfr);
#endif

#if CALLCOST_TEST_X87 && CALLCOST_TEST_MPFR
namespace {

struct X87AgainstMpfr {
    using Tested = TypeOperations<callcost::X87Extended>;
    using Reference = oracle::MpfrExtended;
    static constexpr const char* kName = "x87 unit against MPFR";
    static constexpr std::uint64_t kSeeds = 0x3FF9'0000;
    static std::uint64_t Cases() { return 100000; }
};

}  // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(X87AgainstMpfr, Agreement, X87AgainstMpfr);
#endif

}  // namespace callcost::test
