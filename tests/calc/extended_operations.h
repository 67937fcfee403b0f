// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

// An extended type against a reference, one operation at a time, over
// generated operands with the hard cases weighted in: one table of the
// operations, instantiated for each pairing the build has (the software
// type against the exact model everywhere, against the x87 unit and MPFR
// where they exist, and the unit against MPFR).
//
// A pairing names the tested operations and the reference's (types with
// the operations on stored forms as static functions, as TypeOperations),
// and gives its name, the base of its seeds and its number of cases per
// operation; every operation adds its own number to the seed.

#include "tests/calc/compare_and_count.h"
#include "tests/calc/extended_operands.h"

#include "calc/soft_extended.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace callcost::test {

// `count` cases from `generate(operands)`, each checked by `compare`, which
// returns WithOperands(Difference(...), ...).
template <typename Generate, typename Compare>
void CompareOverOperands(std::string_view operation, std::uint64_t count, std::uint64_t seed, Generate generate,
                         Compare compare)
{
    Operands operands(seed);
    CompareAndCount(operation, count, [&](std::uint64_t) { return compare(generate(operands)); });
}

// What the sign and class operations say of one value.
struct Classes {
    ExtendedBits negated;
    ExtendedBits magnitude;
    bool isZero = false;
    bool isInfinite = false;
    bool isNegative = false;

    bool operator==(const Classes&) const = default;
};

inline std::string Show(const Classes& classes)
{
    return "negated " + Show(classes.negated) + ", magnitude " + Show(classes.magnitude) + ", zero " +
           Show(classes.isZero) + ", infinite " + Show(classes.isInfinite) +
           ", negative " + Show(classes.isNegative);
}

// The operations of an extended type with the calculation's interface, on
// stored forms: the type under test, and the x87 unit as a reference.
template <typename Type>
struct TypeOperations {
    static Type Of(ExtendedBits bits) { return Type::FromBits(bits); }

    static ExtendedBits Multiply(ExtendedBits a, ExtendedBits b) { return (Of(a) * Of(b)).Bits(); }
    static ExtendedBits Divide(ExtendedBits a, ExtendedBits b) { return (Of(a) / Of(b)).Bits(); }
    static ExtendedBits TimesTen(ExtendedBits x) { return Of(x).TimesTen().Bits(); }
    static ExtendedBits PlusDigit(ExtendedBits x, unsigned digit) { return Of(x).PlusDigit(digit).Bits(); }
    static ExtendedBits RoundedToInteger(ExtendedBits x) { return Of(x).RoundedToInteger().Bits(); }
    static std::uint64_t ToUnsigned(ExtendedBits x) { return Of(x).ToUnsigned(); }
    static std::uint64_t RoundedToUnsigned(ExtendedBits x) { return Of(x).RoundedToUnsigned(); }
    static double ToDouble(ExtendedBits x) { return Of(x).ToDouble(); }
    static ExtendedBits FromDouble(double value) { return Type::FromDouble(value).Bits(); }
    static ExtendedBits FromInteger(std::uint64_t value) { return Type::FromInteger(value).Bits(); }
    static ExtendedBits Negated(ExtendedBits x) { return Of(x).Negated().Bits(); }
    static ExtendedBits Magnitude(ExtendedBits x) { return Of(x).Magnitude().Bits(); }
    static bool IsZero(ExtendedBits x) { return Of(x).IsZero(); }
    static bool IsInfinite(ExtendedBits x) { return Of(x).IsInfinite(); }
    static bool IsNegative(ExtendedBits x) { return Of(x).IsNegative(); }
};

template <typename Operations>
Classes ClassesOf(ExtendedBits x)
{
    return {Operations::Negated(x), Operations::Magnitude(x), Operations::IsZero(x), Operations::IsInfinite(x),
            Operations::IsNegative(x)};
}

using SoftOperations = TypeOperations<callcost::SoftExtended>;

template <typename Pairing>
class Agreement : public testing::Test {
protected:
    using Tested = typename Pairing::Tested;
    using Reference = typename Pairing::Reference;

    // The operation numbered `number` over the pairing's number of cases.
    template <typename Generate, typename Compare>
    static void Run(const std::string& operation, std::uint64_t number, Generate generate, Compare compare)
    {
        CompareOverOperands(operation + ", " + Pairing::kName, Pairing::Cases(), Pairing::kSeeds + number, generate,
                            compare);
    }
};

TYPED_TEST_SUITE_P(Agreement);

TYPED_TEST_P(Agreement, Multiply)
{
    using T = typename TestFixture::Tested;
    using R = typename TestFixture::Reference;
    this->Run("multiply", 1, [](Operands& o) { return o.ProductPair(); }, [](const OperandPair& p) {
        return WithOperands(Difference(T::Multiply(p.first, p.second), R::Multiply(p.first, p.second)),
                            [&] { return Show(p.first) + " * " + Show(p.second); });
    });
}

TYPED_TEST_P(Agreement, Divide)
{
    using T = typename TestFixture::Tested;
    using R = typename TestFixture::Reference;
    this->Run("divide", 2, [](Operands& o) { return o.QuotientPair(); }, [](const OperandPair& p) {
        return WithOperands(Difference(T::Divide(p.first, p.second), R::Divide(p.first, p.second)),
                            [&] { return Show(p.first) + " / " + Show(p.second); });
    });
}

TYPED_TEST_P(Agreement, TimesTen)
{
    using T = typename TestFixture::Tested;
    using R = typename TestFixture::Reference;
    this->Run("times ten", 3, [](Operands& o) { return o.Any(); }, [](const ExtendedBits& x) {
        return WithOperands(Difference(T::TimesTen(x), R::TimesTen(x)), [&] { return "10 x " + Show(x); });
    });
}

TYPED_TEST_P(Agreement, PlusDigit)
{
    using T = typename TestFixture::Tested;
    using R = typename TestFixture::Reference;
    struct Case {
        ExtendedBits value;
        unsigned digit;
    };
    this->Run("plus digit", 4, [](Operands& o) { return Case{o.DigitSumBase(), o.Digit()}; }, [](const Case& c) {
        return WithOperands(Difference(T::PlusDigit(c.value, c.digit), R::PlusDigit(c.value, c.digit)),
                            [&] { return Show(c.value) + " + " + std::to_string(c.digit); });
    });
}

TYPED_TEST_P(Agreement, RoundedToInteger)
{
    using T = typename TestFixture::Tested;
    using R = typename TestFixture::Reference;
    this->Run("rounded to integer", 5, [](Operands& o) { return o.NearInteger(); }, [](const ExtendedBits& x) {
        return WithOperands(Difference(T::RoundedToInteger(x), R::RoundedToInteger(x)),
                            [&] { return "round " + Show(x); });
    });
}

TYPED_TEST_P(Agreement, ToUnsigned)
{
    using T = typename TestFixture::Tested;
    using R = typename TestFixture::Reference;
    this->Run("to unsigned", 6, [](Operands& o) { return o.IntegralBelowTwoTo64(); }, [](const ExtendedBits& x) {
        return WithOperands(Difference(T::ToUnsigned(x), R::ToUnsigned(x)),
                            [&] { return "to unsigned " + Show(x); });
    });
}

// In one step, against the reference's rounding to an integer and then
// its conversion.
TYPED_TEST_P(Agreement, RoundedToUnsigned)
{
    using T = typename TestFixture::Tested;
    using R = typename TestFixture::Reference;
    this->Run("rounded to unsigned", 11, [](Operands& o) { return o.NearIntegerBelowTwoTo64(); },
              [](const ExtendedBits& x) {
                  return WithOperands(Difference(T::RoundedToUnsigned(x), R::ToUnsigned(R::RoundedToInteger(x))),
                                      [&] { return "round to unsigned " + Show(x); });
              });
}

TYPED_TEST_P(Agreement, ToDouble)
{
    using T = typename TestFixture::Tested;
    using R = typename TestFixture::Reference;
    this->Run("to double", 7, [](Operands& o) { return o.AroundDoubleRange(); }, [](const ExtendedBits& x) {
        return WithOperands(Difference(T::ToDouble(x), R::ToDouble(x)), [&] { return "to double " + Show(x); });
    });
}

TYPED_TEST_P(Agreement, FromDouble)
{
    using T = typename TestFixture::Tested;
    using R = typename TestFixture::Reference;
    this->Run("from double", 8, [](Operands& o) { return o.AnyDouble(); }, [](double value) {
        return WithOperands(Difference(T::FromDouble(value), R::FromDouble(value)),
                            [&] { return "from " + Show(value); });
    });
}

TYPED_TEST_P(Agreement, FromInteger)
{
    using T = typename TestFixture::Tested;
    using R = typename TestFixture::Reference;
    this->Run("from integer", 9, [](Operands& o) { return o.AnyInteger(); }, [](std::uint64_t value) {
        return WithOperands(Difference(T::FromInteger(value), R::FromInteger(value)),
                            [&] { return "from " + std::to_string(value); });
    });
}

TYPED_TEST_P(Agreement, SignsAndClasses)
{
    using T = typename TestFixture::Tested;
    using R = typename TestFixture::Reference;
    this->Run("signs and classes", 10, [](Operands& o) { return o.Any(); }, [](const ExtendedBits& x) {
        return WithOperands(Difference(ClassesOf<T>(x), ClassesOf<R>(x)), [&] { return "classes of " + Show(x); });
    });
}

REGISTER_TYPED_TEST_SUITE_P(Agreement, Multiply, Divide, TimesTen, PlusDigit, RoundedToInteger, ToUnsigned,
                            RoundedToUnsigned, ToDouble, FromDouble, FromInteger, SignsAndClasses);

}  // namespace callcost::test
