// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// The software extended type against the exact model of
// tests/exact_model.h, one operation at a time, over the same kinds of
// generated operands as the comparison with the x87 unit. This holds on
// every target, also where there is no x87 unit to compare with.

#include "compare_operations.h"
#include "exact_model.h"
#include "extended_operands.h"

#include "soft_extended.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace {

using callcost::ExtendedBits;
using callcost::SoftExtended;
using exact_model::ModelExtended;
using extended_operands::CompareOverOperands;
using extended_operands::Difference;
using extended_operands::OperandPair;
using extended_operands::Operands;
using extended_operands::Show;
using extended_operands::WithOperands;

// The model rounds with big integers, so fewer cases than against the unit.
constexpr std::uint64_t kCases = 100000;

SoftExtended Soft(const ExtendedBits& bits) { return SoftExtended::FromBits(bits); }
ModelExtended Model(const ExtendedBits& bits) { return {bits.signAndExponent, bits.significand}; }
ExtendedBits BitsOf(const ModelExtended& value) { return {value.signAndExponent, value.significand}; }

TEST(SoftAgainstModel, Multiply)
{
    CompareOverOperands("multiply", kCases, 0x50F7'0001, [](Operands& o) { return o.ProductPair(); },
                        [](const OperandPair& p) {
                            return WithOperands(Difference((Soft(p.first) * Soft(p.second)).Bits(),
                                                           BitsOf(exact_model::Multiply(Model(p.first), Model(p.second)))),
                                                [&] { return Show(p.first) + " * " + Show(p.second); });
                        });
}

TEST(SoftAgainstModel, Divide)
{
    CompareOverOperands("divide", kCases, 0x50F7'0002, [](Operands& o) { return o.QuotientPair(); },
                        [](const OperandPair& p) {
                            return WithOperands(Difference((Soft(p.first) / Soft(p.second)).Bits(),
                                                           BitsOf(exact_model::Divide(Model(p.first), Model(p.second)))),
                                                [&] { return Show(p.first) + " / " + Show(p.second); });
                        });
}

TEST(SoftAgainstModel, TimesTen)
{
    CompareOverOperands("times ten", kCases, 0x50F7'0003, [](Operands& o) { return o.Any(); },
                        [](const ExtendedBits& x) {
                            return WithOperands(Difference(Soft(x).TimesTen().Bits(), BitsOf(exact_model::TimesTen(Model(x)))),
                                                [&] { return "10 x " + Show(x); });
                        });
}

TEST(SoftAgainstModel, PlusDigit)
{
    struct Case {
        ExtendedBits value;
        unsigned digit;
    };
    CompareOverOperands(
        "plus digit", kCases, 0x50F7'0004, [](Operands& o) { return Case{o.DigitSumBase(), o.Digit()}; },
        [](const Case& c) {
            return WithOperands(Difference(Soft(c.value).PlusDigit(c.digit).Bits(),
                                           BitsOf(exact_model::PlusDigit(Model(c.value), c.digit))),
                                [&] { return Show(c.value) + " + " + std::to_string(c.digit); });
        });
}

TEST(SoftAgainstModel, RoundedToInteger)
{
    CompareOverOperands("rounded to integer", kCases, 0x50F7'0005, [](Operands& o) { return o.NearInteger(); },
                        [](const ExtendedBits& x) {
                            return WithOperands(Difference(Soft(x).RoundedToInteger().Bits(),
                                                           BitsOf(exact_model::RoundToInteger(Model(x)))),
                                                [&] { return "round " + Show(x); });
                        });
}

TEST(SoftAgainstModel, ToUnsigned)
{
    CompareOverOperands("to unsigned", kCases, 0x50F7'0006, [](Operands& o) { return o.IntegralBelowTwoTo64(); },
                        [](const ExtendedBits& x) {
                            const exact_model::ExactValue exact = exact_model::ExactOf(Model(x));
                            const exact_model::BigInteger integer =
                                exact.exponent < 0 ? exact.magnitude >> -exact.exponent : exact.magnitude << exact.exponent;
                            const auto expected = integer.convert_to<std::uint64_t>();
                            return WithOperands(Difference(Soft(x).ToUnsigned(), expected),
                                                [&] { return "to unsigned " + Show(x); });
                        });
}

TEST(SoftAgainstModel, ToDouble)
{
    CompareOverOperands("to double", kCases, 0x50F7'0007, [](Operands& o) { return o.AroundDoubleRange(); },
                        [](const ExtendedBits& x) {
                            // The model has no infinity: it tells an overflow.
                            const std::optional<double> stored = exact_model::StoreInDouble(Model(x));
                            const double infinity = std::numeric_limits<double>::infinity();
                            const double expected = stored ? *stored : (Model(x).IsNegative() ? -infinity : infinity);
                            return WithOperands(Difference(Soft(x).ToDouble(), expected),
                                                [&] { return "to double " + Show(x); });
                        });
}

TEST(SoftAgainstModel, FromDouble)
{
    CompareOverOperands("from double", kCases, 0x50F7'0008, [](Operands& o) { return o.AnyDouble(); },
                        [](double value) {
                            return WithOperands(Difference(SoftExtended::FromDouble(value).Bits(),
                                                           BitsOf(exact_model::ExtendedFromDouble(value))),
                                                [&] { return "from " + Show(value); });
                        });
}

TEST(SoftAgainstModel, FromInteger)
{
    CompareOverOperands("from integer", kCases, 0x50F7'0009, [](Operands& o) { return o.AnyInteger(); },
                        [](std::uint64_t value) {
                            return WithOperands(Difference(SoftExtended::FromInteger(value).Bits(),
                                                           BitsOf(exact_model::ExtendedFromInteger(value))),
                                                [&] { return "from " + std::to_string(value); });
                        });
}

TEST(SoftAgainstModel, SignsAndClasses)
{
    CompareOverOperands("signs and classes", kCases, 0x50F7'000A, [](Operands& o) { return o.Any(); },
                        [](const ExtendedBits& x) {
                            const SoftExtended soft = Soft(x);
                            const ModelExtended model = Model(x);
                            const ModelExtended magnitude{static_cast<std::uint16_t>(model.signAndExponent & 0x7FFF),
                                                          model.significand};
                            const bool same = soft.Negated().Bits() == BitsOf(exact_model::Negated(model)) &&
                                              soft.Magnitude().Bits() == BitsOf(magnitude) &&
                                              soft.IsZero() == model.IsZero() && soft.IsInfinite() == model.IsInfinite() &&
                                              soft.IsNegative() == model.IsNegative();
                            return same ? std::string() : "classes of " + Show(x) + " differ";
                        });
}

}  // namespace
