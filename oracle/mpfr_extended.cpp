// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "oracle/mpfr_extended.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <type_traits>

#define MPFR_USE_INTMAX_T 1
#include <mpfr.h>

namespace oracle {
namespace {

using callcost::ExtendedBits;
using namespace callcost::extended_format;

constexpr mpfr_prec_t kExtendedPrecision = kSignificandBits;
constexpr mpfr_prec_t kDoublePrecision = 53;
// MPFR writes a value as 0.1xxx x 2^e. The largest extended value is just
// below 2^16384 (infinity's biased exponent), the smallest denormal
// 2^-16445 (the last bit of biased exponent 1); for double 2^1024 and
// 2^-1074.
constexpr mpfr_exp_t kExtendedEmax = kInfiniteExponent - kExponentBias;
constexpr mpfr_exp_t kExtendedEmin = 1 - kBiasToLastBit + 1;
constexpr mpfr_exp_t kDoubleEmax = 1024;
constexpr mpfr_exp_t kDoubleEmin = -1073;

// An MPFR number of the given precision, freed at the end of its scope.
class Number {
public:
    explicit Number(mpfr_prec_t precision = kExtendedPrecision) { mpfr_init2(value_, precision); }
    ~Number() { mpfr_clear(value_); }
    Number(const Number&) = delete;
    Number& operator=(const Number&) = delete;

    mpfr_ptr get() { return value_; }
    mpfr_srcptr get() const { return value_; }

private:
    mpfr_t value_;
};

// Sets MPFR's exponent range for the scope of one conversion or operation.
class ExponentRange {
public:
    ExponentRange(mpfr_exp_t emin, mpfr_exp_t emax) : emin_(mpfr_get_emin()), emax_(mpfr_get_emax())
    {
        mpfr_set_emin(emin);
        mpfr_set_emax(emax);
    }
    ~ExponentRange()
    {
        mpfr_set_emin(emin_);
        mpfr_set_emax(emax_);
    }
    ExponentRange(const ExponentRange&) = delete;
    ExponentRange& operator=(const ExponentRange&) = delete;

private:
    mpfr_exp_t emin_;
    mpfr_exp_t emax_;
};

void Require(bool condition, const char* what)
{
    if (!condition) {
        throw std::logic_error(what);
    }
}

// Exact: a stored form is significand x 2^(exponent of its last bit).
void Load(Number& to, ExtendedBits bits)
{
    const bool negative = IsNegative(bits);
    const int biased = BiasedExponent(bits);
    if (IsInfinite(bits)) {
        mpfr_set_inf(to.get(), negative ? -1 : 1);
        return;
    }
    if (bits.significand == 0) {
        mpfr_set_zero(to.get(), negative ? -1 : 1);
        return;
    }
    const ExponentRange range(mpfr_get_emin_min(), mpfr_get_emax_max());
    mpfr_set_uj(to.get(), bits.significand, MPFR_RNDN);
    mpfr_mul_2si(to.get(), to.get(), (biased == 0 ? 1 : biased) - kBiasToLastBit, MPFR_RNDN);
    if (negative) {
        mpfr_neg(to.get(), to.get(), MPFR_RNDN);
    }
}

// The stored form of a value that is an extended value.
ExtendedBits Store(const Number& from)
{
    const bool negative = mpfr_signbit(from.get()) != 0;
    if (mpfr_inf_p(from.get()) != 0) {
        return Infinity(negative);
    }
    if (mpfr_zero_p(from.get()) != 0) {
        return SignedZero(negative);
    }
    Require(mpfr_number_p(from.get()) != 0, "Store: not a number");
    const ExponentRange range(mpfr_get_emin_min(), mpfr_get_emax_max());
    const long biased = std::max<long>(mpfr_get_exp(from.get()) - 1 + kExponentBias, 0);
    Number significand;
    mpfr_abs(significand.get(), from.get(), MPFR_RNDN);
    mpfr_mul_2si(significand.get(), significand.get(), kBiasToLastBit - (biased == 0 ? 1 : biased), MPFR_RNDN);
    Require(mpfr_integer_p(significand.get()) != 0, "Store: more bits than the format holds");
    return {static_cast<std::uint16_t>(SignOf(negative) | biased), mpfr_get_uj(significand.get(), MPFR_RNDN)};
}

// The exact result of `operation` rounded once to extended, denormals and
// infinity included.
template <typename Operation>
ExtendedBits Rounded(Operation operation)
{
    const ExponentRange range(kExtendedEmin, kExtendedEmax);
    Number result;
    const int inexact = operation(result.get());
    mpfr_subnormalize(result.get(), inexact, MPFR_RNDN);
    return Store(result);
}

// MPFR's operation on two stored forms, or on one and a small integer.
template <typename Operand>
ExtendedBits Rounded(int (*operation)(mpfr_ptr, mpfr_srcptr, Operand, mpfr_rnd_t), ExtendedBits a,
                     std::type_identity_t<Operand> b)
{
    Number x;
    Load(x, a);
    return Rounded([&](mpfr_ptr to) { return operation(to, x.get(), b, MPFR_RNDN); });
}

ExtendedBits Rounded(int (*operation)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t), ExtendedBits a,
                     ExtendedBits b)
{
    Number y;
    Load(y, b);
    return Rounded(operation, a, static_cast<mpfr_srcptr>(y.get()));
}

}  // namespace

ExtendedBits MpfrExtended::Multiply(ExtendedBits a, ExtendedBits b) { return Rounded(mpfr_mul, a, b); }

ExtendedBits MpfrExtended::Divide(ExtendedBits a, ExtendedBits b) { return Rounded(mpfr_div, a, b); }

ExtendedBits MpfrExtended::TimesTen(ExtendedBits x) { return Rounded(mpfr_mul_ui, x, 10); }

ExtendedBits MpfrExtended::PlusDigit(ExtendedBits x, unsigned digit) { return Rounded(mpfr_add_ui, x, digit); }

ExtendedBits MpfrExtended::RoundedToInteger(ExtendedBits x)
{
    Number value;
    Load(value, x);
    return Rounded([&](mpfr_ptr to) { return mpfr_rint(to, value.get(), MPFR_RNDN); });
}

std::uint64_t MpfrExtended::ToUnsigned(ExtendedBits x)
{
    Number value;
    Load(value, x);
    Require(mpfr_integer_p(value.get()) != 0 && mpfr_sgn(value.get()) >= 0, "ToUnsigned: not a small integer");
    return mpfr_get_uj(value.get(), MPFR_RNDN);
}

double MpfrExtended::ToDouble(ExtendedBits x)
{
    Number value;
    Load(value, x);
    // Rounded to 53 bits in a range wide enough for every extended value,
    // then brought into the double range: MPFR functions take their
    // operands from the current range only.
    Number rounded(kDoublePrecision);
    const int inexact = mpfr_set(rounded.get(), value.get(), MPFR_RNDN);
    const ExponentRange range(kDoubleEmin, kDoubleEmax);
    mpfr_subnormalize(rounded.get(), mpfr_check_range(rounded.get(), inexact, MPFR_RNDN), MPFR_RNDN);
    return mpfr_get_d(rounded.get(), MPFR_RNDN);
}

ExtendedBits MpfrExtended::FromDouble(double value)
{
    return Rounded([&](mpfr_ptr to) { return mpfr_set_d(to, value, MPFR_RNDN); });
}

ExtendedBits MpfrExtended::FromInteger(std::uint64_t value)
{
    return Rounded([&](mpfr_ptr to) { return mpfr_set_uj(to, value, MPFR_RNDN); });
}

ExtendedBits MpfrExtended::Negated(ExtendedBits x)
{
    Number value;
    Load(value, x);
    return Rounded([&](mpfr_ptr to) { return mpfr_neg(to, value.get(), MPFR_RNDN); });
}

ExtendedBits MpfrExtended::Magnitude(ExtendedBits x)
{
    Number value;
    Load(value, x);
    return Rounded([&](mpfr_ptr to) { return mpfr_abs(to, value.get(), MPFR_RNDN); });
}

bool MpfrExtended::IsZero(ExtendedBits x)
{
    Number value;
    Load(value, x);
    return mpfr_zero_p(value.get()) != 0;
}

bool MpfrExtended::IsInfinite(ExtendedBits x)
{
    Number value;
    Load(value, x);
    return mpfr_inf_p(value.get()) != 0;
}

bool MpfrExtended::IsNegative(ExtendedBits x)
{
    Number value;
    Load(value, x);
    return mpfr_signbit(value.get()) != 0;
}

}  // namespace oracle
