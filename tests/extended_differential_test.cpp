// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// The software extended type against the x87 unit, bit for bit, one
// operation at a time, over generated operands with the hard cases
// weighted in. Every operation has its own fixed seed.
//
// CALLCOST_DIFFERENTIAL_PAIRS=N in the environment sets the number of
// cases per operation (default 200000), for a long run by hand.

#include "compare_operations.h"
#include "extended_operands.h"

#include "soft_extended.h"
#include "x87_extended.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using callcost::ExtendedBits;
using callcost::SoftExtended;
using callcost::X87Extended;
using extended_operands::CompareOverOperands;
using extended_operands::Difference;
using extended_operands::OperandPair;
using extended_operands::Operands;
using extended_operands::Show;
using extended_operands::WithOperands;

std::uint64_t CasesPerOperation()
{
    constexpr std::uint64_t kDefault = 200000;
    const char* setting = std::getenv("CALLCOST_DIFFERENTIAL_PAIRS");
    return setting != nullptr ? std::strtoull(setting, nullptr, 10) : kDefault;
}

SoftExtended Soft(const ExtendedBits& bits) { return SoftExtended::FromBits(bits); }
X87Extended X87(const ExtendedBits& bits) { return X87Extended::FromBits(bits); }

// Both types on the same operand, through `operation`, which either type
// accepts.
template <typename Operation>
std::string UnaryDifference(const std::string& name, const ExtendedBits& x, Operation operation)
{
    return WithOperands(Difference(operation(Soft(x)), operation(X87(x))),
                        [&] { return name + " " + Show(x); });
}

template <typename Operation>
std::string BinaryDifference(const std::string& name, const OperandPair& pair, Operation operation)
{
    return WithOperands(Difference(operation(Soft(pair.first), Soft(pair.second)),
                                   operation(X87(pair.first), X87(pair.second))),
                        [&] { return Show(pair.first) + " " + name + " " + Show(pair.second); });
}

TEST(SoftAgainstX87, Multiply)
{
    CompareOverOperands("multiply", CasesPerOperation(), 0xD1FF'0001, [](Operands& o) { return o.ProductPair(); },
                        [](const OperandPair& pair) {
                            return BinaryDifference("*", pair, [](auto a, auto b) { return (a * b).Bits(); });
                        });
}

TEST(SoftAgainstX87, Divide)
{
    CompareOverOperands("divide", CasesPerOperation(), 0xD1FF'0002, [](Operands& o) { return o.QuotientPair(); },
                        [](const OperandPair& pair) {
                            return BinaryDifference("/", pair, [](auto a, auto b) { return (a / b).Bits(); });
                        });
}

TEST(SoftAgainstX87, TimesTen)
{
    CompareOverOperands("times ten", CasesPerOperation(), 0xD1FF'0003, [](Operands& o) { return o.Any(); },
                        [](const ExtendedBits& x) {
                            return UnaryDifference("x 10:", x, [](auto v) { return v.TimesTen().Bits(); });
                        });
}

TEST(SoftAgainstX87, PlusDigit)
{
    struct Case {
        ExtendedBits value;
        unsigned digit;
    };
    CompareOverOperands(
        "plus digit", CasesPerOperation(), 0xD1FF'0004,
        [](Operands& o) { return Case{o.DigitSumBase(), o.Digit()}; },
        [](const Case& c) {
            return WithOperands(Difference(Soft(c.value).PlusDigit(c.digit).Bits(), X87(c.value).PlusDigit(c.digit).Bits()),
                                [&] { return Show(c.value) + " + " + std::to_string(c.digit); });
        });
}

TEST(SoftAgainstX87, RoundedToInteger)
{
    CompareOverOperands("rounded to integer", CasesPerOperation(), 0xD1FF'0005,
                        [](Operands& o) { return o.NearInteger(); },
                        [](const ExtendedBits& x) {
                            return UnaryDifference("round", x, [](auto v) { return v.RoundedToInteger().Bits(); });
                        });
}

TEST(SoftAgainstX87, ToUnsigned)
{
    CompareOverOperands("to unsigned", CasesPerOperation(), 0xD1FF'0006,
                        [](Operands& o) { return o.IntegralBelowTwoTo64(); },
                        [](const ExtendedBits& x) {
                            return UnaryDifference("to unsigned", x, [](auto v) { return v.ToUnsigned(); });
                        });
}

TEST(SoftAgainstX87, ToDouble)
{
    CompareOverOperands("to double", CasesPerOperation(), 0xD1FF'0007,
                        [](Operands& o) { return o.AroundDoubleRange(); },
                        [](const ExtendedBits& x) {
                            return UnaryDifference("to double", x, [](auto v) { return v.ToDouble(); });
                        });
}

TEST(SoftAgainstX87, FromDouble)
{
    CompareOverOperands("from double", CasesPerOperation(), 0xD1FF'0008, [](Operands& o) { return o.AnyDouble(); },
                        [](double value) {
                            return WithOperands(Difference(SoftExtended::FromDouble(value).Bits(),
                                                           X87Extended::FromDouble(value).Bits()),
                                                [&] { return "from " + Show(value); });
                        });
}

TEST(SoftAgainstX87, FromInteger)
{
    CompareOverOperands("from integer", CasesPerOperation(), 0xD1FF'0009, [](Operands& o) { return o.AnyInteger(); },
                        [](std::uint64_t value) {
                            return WithOperands(Difference(SoftExtended::FromInteger(value).Bits(),
                                                           X87Extended::FromInteger(value).Bits()),
                                                [&] { return "from " + std::to_string(value); });
                        });
}

TEST(SoftAgainstX87, SignsAndClasses)
{
    struct Classes {
        ExtendedBits negated;
        ExtendedBits magnitude;
        bool isZero;
        bool isInfinite;
        bool isNegative;

        bool operator==(const Classes&) const = default;
    };
    CompareOverOperands("signs and classes", CasesPerOperation(), 0xD1FF'000A, [](Operands& o) { return o.Any(); },
                        [](const ExtendedBits& x) {
                            const auto classes = [](auto v) {
                                return Classes{v.Negated().Bits(), v.Magnitude().Bits(), v.IsZero(), v.IsInfinite(),
                                               v.IsNegative()};
                            };
                            const Classes soft = classes(Soft(x));
                            const Classes x87 = classes(X87(x));
                            return soft == x87 ? std::string() : "classes of " + Show(x) + " differ";
                        });
}

// The x87 values of the comparison are built from their stored forms by
// exact scaling; each must give back the form it came from.
TEST(SoftAgainstX87, X87ValuesFromStoredForms)
{
    CompareOverOperands("x87 stored forms", CasesPerOperation(), 0xD1FF'000B, [](Operands& o) { return o.Any(); },
                        [](const ExtendedBits& x) {
                            return WithOperands(Difference(X87(x).Bits(), x), [&] { return "from " + Show(x); });
                        });
}

}  // namespace
