// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// The operations table against the exact model, on every target, also
// where there is no x87 unit to compare with.

#include "exact_model.h"
#include "extended_operations.h"

#include <limits>
#include <optional>

namespace {

using callcost::ExtendedBits;
using exact_model::ModelExtended;

ModelExtended Model(ExtendedBits bits) { return {bits.signAndExponent, bits.significand}; }
ExtendedBits BitsOf(const ModelExtended& value) { return {value.signAndExponent, value.significand}; }

struct ModelOperations {
    static ExtendedBits Multiply(ExtendedBits a, ExtendedBits b) { return BitsOf(exact_model::Multiply(Model(a), Model(b))); }
    static ExtendedBits Divide(ExtendedBits a, ExtendedBits b) { return BitsOf(exact_model::Divide(Model(a), Model(b))); }
    static ExtendedBits TimesTen(ExtendedBits x) { return BitsOf(exact_model::TimesTen(Model(x))); }
    static ExtendedBits PlusDigit(ExtendedBits x, unsigned digit) { return BitsOf(exact_model::PlusDigit(Model(x), digit)); }
    static ExtendedBits RoundedToInteger(ExtendedBits x) { return BitsOf(exact_model::RoundToInteger(Model(x))); }
    static std::uint64_t ToUnsigned(ExtendedBits x)
    {
        const exact_model::ExactValue exact = exact_model::ExactOf(Model(x));
        const exact_model::BigInteger integer =
            exact.exponent < 0 ? exact.magnitude >> -exact.exponent : exact.magnitude << exact.exponent;
        return integer.convert_to<std::uint64_t>();
    }
    static double ToDouble(ExtendedBits x)
    {
        // The model has no infinity: it tells an overflow.
        const std::optional<double> stored = exact_model::StoreInDouble(Model(x));
        const double infinity = std::numeric_limits<double>::infinity();
        return stored ? *stored : (Model(x).IsNegative() ? -infinity : infinity);
    }
    static ExtendedBits FromDouble(double value) { return BitsOf(exact_model::ExtendedFromDouble(value)); }
    static ExtendedBits FromInteger(std::uint64_t value) { return BitsOf(exact_model::ExtendedFromInteger(value)); }
    static ExtendedBits Negated(ExtendedBits x) { return BitsOf(exact_model::Negated(Model(x))); }
    static ExtendedBits Magnitude(ExtendedBits x) { return {static_cast<std::uint16_t>(x.signAndExponent & 0x7FFF), x.significand}; }
    static bool IsZero(ExtendedBits x) { return Model(x).IsZero(); }
    static bool IsInfinite(ExtendedBits x) { return Model(x).IsInfinite(); }
    static bool IsNegative(ExtendedBits x) { return Model(x).IsNegative(); }
};

struct SoftAgainstModel {
    using Tested = extended_operations::SoftOperations;
    using Reference = ModelOperations;
    static constexpr const char* kName = "software type against the model";
    static constexpr std::uint64_t kSeeds = 0x50F7'0000;
    // The model rounds with big integers, so fewer cases than the others.
    static std::uint64_t Cases() { return 100000; }
};

}  // namespace

namespace extended_operations {
INSTANTIATE_TYPED_TEST_SUITE_P(SoftAgainstModel, Agreement, SoftAgainstModel);
}  // namespace extended_operations
