// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "exact_model.h"

#include "bit_cast.h"

#include <algorithm>
#include <array>
#include <bit>
#include <stdexcept>
#include <vector>

namespace exact_model {
namespace {

__extension__ typedef unsigned __int128 Uint128;

constexpr unsigned kLimbBits = 32;

// The model's own invariants; a broken one is a fault of the model, and it
// must stop the test in every build type.
void Require(bool condition, const char* what)
{
    if (!condition) {
        throw std::logic_error(what);
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// BigUnsigned

void LimbVector::Resize(std::size_t size)
{
    std::uint32_t* limbs = data();
    if (size > capacity_) {
        const std::size_t capacity = std::max(size, 2 * capacity_);
        auto* grown = new std::uint32_t[capacity];
        for (std::size_t i = 0; i < size_; ++i) {
            grown[i] = limbs[i];
        }
        delete[] heap_;
        heap_ = limbs = grown;
        capacity_ = capacity;
    }
    for (std::size_t i = size_; i < size; ++i) {
        limbs[i] = 0;
    }
    size_ = size;
}

void LimbVector::CopyFrom(const LimbVector& other)
{
    size_ = 0;
    Resize(other.size_);
    const std::uint32_t* from = other.data();
    std::uint32_t* to = data();
    for (std::size_t i = 0; i < size_; ++i) {
        to[i] = from[i];
    }
}

BigUnsigned::BigUnsigned(std::uint64_t value)
{
    limbs_.Resize(2);
    limbs_.data()[0] = static_cast<std::uint32_t>(value);
    limbs_.data()[1] = static_cast<std::uint32_t>(value >> kLimbBits);
    Trim();
}

BigUnsigned BigUnsigned::Power(std::uint64_t base, unsigned exponent)
{
    BigUnsigned result(1);
    BigUnsigned square(base);
    for (; exponent != 0; exponent >>= 1) {
        if ((exponent & 1u) != 0) {
            result = result * square;
        }
        if (exponent > 1) {
            square = square * square;
        }
    }
    return result;
}

void BigUnsigned::Trim()
{
    while (!limbs_.empty() && limbs_.back() == 0) {
        limbs_.PopBack();
    }
}

std::size_t BigUnsigned::BitLength() const
{
    if (limbs_.empty()) {
        return 0;
    }
    return (limbs_.size() - 1) * kLimbBits + static_cast<std::size_t>(std::bit_width(limbs_.back()));
}

bool BigUnsigned::Bit(std::size_t index) const
{
    const std::size_t limb = index / kLimbBits;
    return limb < limbs_.size() && ((limbs_.data()[limb] >> (index % kLimbBits)) & 1u) != 0;
}

bool BigUnsigned::AnyBitBelow(std::size_t index) const
{
    const std::uint32_t* limbs = limbs_.data();
    const std::size_t wholeLimbs = std::min(index / kLimbBits, limbs_.size());
    for (std::size_t i = 0; i < wholeLimbs; ++i) {
        if (limbs[i] != 0) {
            return true;
        }
    }
    if (wholeLimbs == limbs_.size()) {
        return false;
    }
    const std::uint32_t mask = (std::uint32_t{1} << (index % kLimbBits)) - 1;
    return (limbs[wholeLimbs] & mask) != 0;
}

std::uint64_t BigUnsigned::ToUint64() const
{
    if (limbs_.size() > 2) {
        throw std::logic_error("BigUnsigned::ToUint64: value does not fit");
    }
    std::uint64_t value = 0;
    for (std::size_t i = limbs_.size(); i-- > 0;) {
        value = (value << kLimbBits) | limbs_.data()[i];
    }
    return value;
}

BigUnsigned BigUnsigned::ShiftedLeft(std::size_t bits) const
{
    if (IsZero()) {
        return {};
    }
    const std::size_t limbShift = bits / kLimbBits;
    const unsigned bitShift = static_cast<unsigned>(bits % kLimbBits);
    BigUnsigned result;
    result.limbs_.Resize(limbs_.size() + limbShift + 1);
    const std::uint32_t* from = limbs_.data();
    std::uint32_t* to = result.limbs_.data() + limbShift;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        const std::uint64_t moved = std::uint64_t{from[i]} << bitShift;
        to[i] |= static_cast<std::uint32_t>(moved);
        to[i + 1] |= static_cast<std::uint32_t>(moved >> kLimbBits);
    }
    result.Trim();
    return result;
}

BigUnsigned BigUnsigned::ShiftedRight(std::size_t bits) const
{
    const std::size_t limbShift = bits / kLimbBits;
    if (limbShift >= limbs_.size()) {
        return {};
    }
    const unsigned bitShift = static_cast<unsigned>(bits % kLimbBits);
    const std::size_t size = limbs_.size() - limbShift;
    BigUnsigned result;
    result.limbs_.Resize(size);
    const std::uint32_t* from = limbs_.data() + limbShift;
    std::uint32_t* to = result.limbs_.data();
    for (std::size_t i = 0; i < size; ++i) {
        std::uint64_t window = from[i];
        if (i + 1 < size) {
            window |= std::uint64_t{from[i + 1]} << kLimbBits;
        }
        to[i] = static_cast<std::uint32_t>(window >> bitShift);
    }
    result.Trim();
    return result;
}

std::pair<BigUnsigned, std::uint64_t> BigUnsigned::DividedBy(std::uint64_t divisor) const
{
    if (divisor == 0) {
        throw std::logic_error("BigUnsigned::DividedBy: zero divisor");
    }
    // Schoolbook, one limb at a time: the running remainder stays below the
    // divisor, so remainder:limb fits 96 bits and each quotient limb 32.
    BigUnsigned quotient;
    quotient.limbs_.Resize(limbs_.size());
    const std::uint32_t* from = limbs_.data();
    std::uint32_t* to = quotient.limbs_.data();
    std::uint64_t remainder = 0;
    for (std::size_t i = limbs_.size(); i-- > 0;) {
        const Uint128 current = (Uint128{remainder} << kLimbBits) | from[i];
        to[i] = static_cast<std::uint32_t>(current / divisor);
        remainder = static_cast<std::uint64_t>(current % divisor);
    }
    quotient.Trim();
    return {quotient, remainder};
}

std::string BigUnsigned::ToDecimal() const
{
    if (IsZero()) {
        return "0";
    }
    constexpr std::uint64_t kChunk = 1000000000;
    std::vector<std::uint64_t> chunks;  // nine digits each, lowest first
    chunks.reserve(BitLength() / 29 + 1);  // 10^9 > 2^29
    for (BigUnsigned rest = *this; !rest.IsZero();) {
        auto [quotient, remainder] = rest.DividedBy(kChunk);
        chunks.push_back(remainder);
        rest = std::move(quotient);
    }
    std::string text = std::to_string(chunks.back());
    for (std::size_t i = chunks.size() - 1; i-- > 0;) {
        const std::string chunk = std::to_string(chunks[i]);
        text.append(9 - chunk.size(), '0').append(chunk);
    }
    return text;
}

BigUnsigned operator+(const BigUnsigned& a, const BigUnsigned& b)
{
    const LimbVector& longer = a.limbs_.size() >= b.limbs_.size() ? a.limbs_ : b.limbs_;
    const LimbVector& shorter = a.limbs_.size() >= b.limbs_.size() ? b.limbs_ : a.limbs_;
    BigUnsigned sum;
    sum.limbs_.Resize(longer.size() + 1);
    const std::uint32_t* x = longer.data();
    const std::uint32_t* y = shorter.data();
    std::uint32_t* to = sum.limbs_.data();
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < longer.size(); ++i) {
        std::uint64_t total = std::uint64_t{x[i]} + carry;
        if (i < shorter.size()) {
            total += y[i];
        }
        to[i] = static_cast<std::uint32_t>(total);
        carry = total >> kLimbBits;
    }
    to[longer.size()] = static_cast<std::uint32_t>(carry);
    sum.Trim();
    return sum;
}

BigUnsigned operator*(const BigUnsigned& a, const BigUnsigned& b)
{
    if (a.IsZero() || b.IsZero()) {
        return {};
    }
    BigUnsigned product;
    product.limbs_.Resize(a.limbs_.size() + b.limbs_.size());
    const std::uint32_t* x = a.limbs_.data();
    const std::uint32_t* y = b.limbs_.data();
    std::uint32_t* to = product.limbs_.data();
    for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < b.limbs_.size(); ++j) {
            const std::uint64_t term = std::uint64_t{x[i]} * y[j] + to[i + j] + carry;
            to[i + j] = static_cast<std::uint32_t>(term);
            carry = term >> kLimbBits;
        }
        to[i + b.limbs_.size()] = static_cast<std::uint32_t>(carry);
    }
    product.Trim();
    return product;
}

std::strong_ordering operator<=>(const BigUnsigned& a, const BigUnsigned& b)
{
    if (a.limbs_.size() != b.limbs_.size()) {
        return a.limbs_.size() <=> b.limbs_.size();
    }
    const std::uint32_t* x = a.limbs_.data();
    const std::uint32_t* y = b.limbs_.data();
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
        if (x[i] != y[i]) {
            return x[i] <=> y[i];
        }
    }
    return std::strong_ordering::equal;
}

// ---------------------------------------------------------------------------
// Rounding

namespace {

// A binary floating-point format as far as rounding is concerned.
struct Format {
    int precision;                 // significand bits
    std::int64_t lowestBit;        // exponent of the smallest unit, 2^lowestBit
    std::int64_t overflowAtPower;  // a rounded magnitude of 2^this is infinite
};

constexpr Format kExtendedFormat{64, -16445, 16384};
constexpr Format kDoubleFormat{53, -1074, 1024};
// Rounding to an integer: units of 2^0, and wide enough for every integer
// an extended value holds.
constexpr Format kIntegerFormat{64, 0, 16384};

constexpr std::uint16_t kSignBit = 0x8000;
constexpr std::uint16_t kInfiniteExponent = 0x7FFF;
constexpr std::uint64_t kExtendedIntegerBit = std::uint64_t{1} << 63;
// Biased exponent minus the exponent of the significand's last bit.
constexpr std::int64_t kExtendedBiasToLastBit = 16383 + 63;
constexpr std::int64_t kDoubleBiasToLastBit = 1023 + 52;
constexpr std::uint64_t kDoubleHiddenBit = std::uint64_t{1} << 52;

// The rounded value: (-1)^negative x significand x 2^exponent, with
// significand below 2^precision, or infinity.
struct Rounded {
    bool negative = false;
    bool infinite = false;
    std::uint64_t significand = 0;
    std::int64_t exponent = 0;
};

std::uint64_t AllOnes(int bits)
{
    return bits == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
}

// Round to nearest, ties to even. The last kept bit is as low as the
// precision allows, but never below the format's smallest unit: that floor
// is what makes underflow gradual.
Rounded RoundToFormat(const ExactValue& value, const Format& format)
{
    Rounded rounded{value.negative, false, 0, format.lowestBit};
    if (value.magnitude.IsZero()) {
        Require(!value.belowLastBit, "RoundToFormat: a sticky bit under zero");
        return rounded;
    }
    const auto length = static_cast<std::int64_t>(value.magnitude.BitLength());
    const std::int64_t leadingBit = value.exponent + length - 1;
    rounded.exponent = std::max(leadingBit - (format.precision - 1), format.lowestBit);
    if (rounded.exponent <= value.exponent) {
        // Nothing is dropped, so the sticky bit would be lost.
        Require(!value.belowLastBit, "RoundToFormat: a sticky bit with no bits dropped");
        rounded.significand =
            value.magnitude.ShiftedLeft(static_cast<std::size_t>(value.exponent - rounded.exponent))
                .ToUint64();
    } else {
        const auto dropped = static_cast<std::size_t>(rounded.exponent - value.exponent);
        rounded.significand = value.magnitude.ShiftedRight(dropped).ToUint64();
        const bool halfBit = value.magnitude.Bit(dropped - 1);
        const bool bitsBelowHalf = value.magnitude.AnyBitBelow(dropped - 1) || value.belowLastBit;
        const bool odd = (rounded.significand & 1u) != 0;
        if (halfBit && (bitsBelowHalf || odd)) {
            if (rounded.significand == AllOnes(format.precision)) {
                rounded.significand = std::uint64_t{1} << (format.precision - 1);
                ++rounded.exponent;
            } else {
                ++rounded.significand;
            }
        }
    }
    if (rounded.significand != 0) {
        const std::int64_t roundedLeadingBit =
            rounded.exponent + static_cast<std::int64_t>(std::bit_width(rounded.significand)) - 1;
        rounded.infinite = roundedLeadingBit >= format.overflowAtPower;
    }
    return rounded;
}

ModelExtended EncodeExtended(const Rounded& rounded)
{
    const std::uint16_t sign = rounded.negative ? kSignBit : 0;
    if (rounded.infinite) {
        return {static_cast<std::uint16_t>(sign | kInfiniteExponent), kExtendedIntegerBit};
    }
    if (rounded.significand < kExtendedIntegerBit) {
        // Zero or a denormal: biased exponent 0, last bit at 2^-16445.
        Require(rounded.significand == 0 || rounded.exponent == kExtendedFormat.lowestBit,
                "EncodeExtended: a short significand above the denormals");
        return {sign, rounded.significand};
    }
    const auto biased = static_cast<std::uint16_t>(rounded.exponent + kExtendedBiasToLastBit);
    return {static_cast<std::uint16_t>(sign | biased), rounded.significand};
}

std::optional<double> EncodeDouble(const Rounded& rounded)
{
    if (rounded.infinite) {
        return std::nullopt;
    }
    std::uint64_t bits = rounded.negative ? std::uint64_t{1} << 63 : 0;
    if (rounded.significand >= kDoubleHiddenBit) {
        const auto biased = static_cast<std::uint64_t>(rounded.exponent + kDoubleBiasToLastBit);
        bits |= (biased << 52) | (rounded.significand - kDoubleHiddenBit);
    } else {
        bits |= rounded.significand;  // zero or a subnormal
    }
    return callcost::BitCast<double>(bits);
}

ExactValue ExactOfRounded(const Rounded& rounded)
{
    return {rounded.negative, BigUnsigned(rounded.significand), rounded.exponent, false};
}

ModelExtended SignedZero(bool negative)
{
    return {negative ? kSignBit : std::uint16_t{0}, 0};
}

// n / d with at least 66 quotient bits, two more than the extended
// significand, so that the remainder only ever acts as a sticky bit.
ExactValue ExactQuotient(bool negative, const BigUnsigned& numerator, std::int64_t numeratorExponent,
                         std::uint64_t denominator, std::int64_t denominatorExponent)
{
    constexpr std::int64_t kQuotientBits = kExtendedFormat.precision + 2;
    const auto numeratorBits = static_cast<std::int64_t>(numerator.BitLength());
    const auto denominatorBits = static_cast<std::int64_t>(std::bit_width(denominator));
    const std::int64_t shift = std::max<std::int64_t>(0, kQuotientBits - (numeratorBits - denominatorBits));
    auto [quotient, remainder] = numerator.ShiftedLeft(static_cast<std::size_t>(shift)).DividedBy(denominator);
    return {negative, std::move(quotient), numeratorExponent - denominatorExponent - shift, remainder != 0};
}

}  // namespace

ModelExtended RoundToExtended(const ExactValue& value)
{
    return EncodeExtended(RoundToFormat(value, kExtendedFormat));
}

ExactValue ExactOf(const ModelExtended& value)
{
    if (value.IsInfinite()) {
        throw std::logic_error("ExactOf: infinity has no exact value");
    }
    const std::int64_t biased = value.BiasedExponent();
    // A denormal's last bit has the weight of the smallest normal's.
    const std::int64_t lastBit = biased == 0 ? kExtendedFormat.lowestBit : biased - kExtendedBiasToLastBit;
    return {value.IsNegative(), BigUnsigned(value.significand), lastBit, false};
}

ModelExtended ExtendedFromInteger(std::uint64_t value)
{
    return RoundToExtended({false, BigUnsigned(value), 0, false});
}

ModelExtended ExtendedFromDouble(double value)
{
    const auto bits = callcost::BitCast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const auto biased = static_cast<std::int64_t>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & (kDoubleHiddenBit - 1);
    if (biased == 0x7FF) {
        if (fraction != 0) {
            throw std::logic_error("ExtendedFromDouble: not a number");
        }
        return ExtendedInfinity(negative);
    }
    if (biased == 0) {
        return RoundToExtended({negative, BigUnsigned(fraction), kDoubleFormat.lowestBit, false});
    }
    return RoundToExtended(
        {negative, BigUnsigned(fraction | kDoubleHiddenBit), biased - kDoubleBiasToLastBit, false});
}

ModelExtended ExtendedInfinity(bool negative)
{
    return {static_cast<std::uint16_t>((negative ? kSignBit : 0) | kInfiniteExponent), kExtendedIntegerBit};
}

ModelExtended Negated(const ModelExtended& value)
{
    return {static_cast<std::uint16_t>(value.signAndExponent ^ kSignBit), value.significand};
}

ModelExtended Multiply(const ModelExtended& a, const ModelExtended& b)
{
    const bool negative = a.IsNegative() != b.IsNegative();
    if (a.IsInfinite() || b.IsInfinite()) {
        Require(!a.IsZero() && !b.IsZero(), "Multiply: infinity times zero");
        return ExtendedInfinity(negative);
    }
    const ExactValue x = ExactOf(a);
    const ExactValue y = ExactOf(b);
    return RoundToExtended({negative, x.magnitude * y.magnitude, x.exponent + y.exponent, false});
}

ModelExtended Divide(const ModelExtended& a, const ModelExtended& b)
{
    if (b.IsZero() || b.IsInfinite()) {
        throw std::logic_error("Divide: only finite non-zero divisors occur");
    }
    const bool negative = a.IsNegative() != b.IsNegative();
    if (a.IsInfinite()) {
        return ExtendedInfinity(negative);
    }
    if (a.IsZero()) {
        return SignedZero(negative);
    }
    const ExactValue x = ExactOf(a);
    const ExactValue y = ExactOf(b);
    return RoundToExtended(ExactQuotient(negative, x.magnitude, x.exponent, y.magnitude.ToUint64(), y.exponent));
}

ModelExtended PlusDigit(const ModelExtended& value, unsigned digit)
{
    Require(!value.IsNegative(), "PlusDigit: the digits' value is never negative");
    if (value.IsInfinite()) {
        return value;
    }
    if (value.IsZero()) {
        return ExtendedFromInteger(digit);
    }
    const ExactValue x = ExactOf(value);
    constexpr std::int64_t kGuardBits = 2;
    if (x.exponent >= 6) {
        // With the last bit at 2^6 or higher, a digit (below 2^4) lies
        // wholly under two guard bits and can only set the sticky bit;
        // writing it out exactly would take as many bits as the exponent.
        return RoundToExtended({false, x.magnitude.ShiftedLeft(kGuardBits), x.exponent - kGuardBits, digit != 0});
    }
    // Both terms brought to the lower of their last-bit exponents, the
    // digit's being 2^0, and added exactly.
    const std::int64_t common = std::min<std::int64_t>(x.exponent, 0);
    const BigUnsigned sum = x.magnitude.ShiftedLeft(static_cast<std::size_t>(x.exponent - common)) +
                            BigUnsigned(digit).ShiftedLeft(static_cast<std::size_t>(-common));
    return RoundToExtended({false, sum, common, false});
}

ModelExtended TimesTen(const ModelExtended& value)
{
    static const ModelExtended ten = ExtendedFromInteger(10);
    return Multiply(value, ten);
}

ModelExtended RoundToInteger(const ModelExtended& value)
{
    if (value.IsInfinite()) {
        return value;
    }
    return RoundToExtended(ExactOfRounded(RoundToFormat(ExactOf(value), kIntegerFormat)));
}

std::optional<double> StoreInDouble(const ModelExtended& value)
{
    if (value.IsInfinite()) {
        return std::nullopt;
    }
    return EncodeDouble(RoundToFormat(ExactOf(value), kDoubleFormat));
}

ModelExtended NearestExtendedToPowerOfTen(unsigned k)
{
    return RoundToExtended({false, BigUnsigned::Power(10, k), 0, false});
}

ModelExtended NearestExtendedToRatio(std::uint64_t numerator, std::uint64_t denominator)
{
    return RoundToExtended(ExactQuotient(false, BigUnsigned(numerator), 0, denominator, 0));
}

// ---------------------------------------------------------------------------
// Scaling by a power of ten

namespace {

constexpr std::uint64_t kUnitSpan = 32;
constexpr std::uint64_t kThirtyTwoCount = 16;
constexpr std::uint64_t kFiveTwelveSpan = 512;
constexpr std::uint64_t kFiveTwelveCount = 10;  // 10^5120 is beyond the range

struct ScalingFactors {
    std::array<ModelExtended, kUnitSpan> units;                // 10^0 .. 10^31
    std::array<ModelExtended, kThirtyTwoCount> thirtyTwos;     // 10^(32 i)
    std::array<ModelExtended, kFiveTwelveCount> fiveTwelves;   // 10^(512 i)
};

// Computing 10^4608 exactly takes a while, so the factors are made once.
const ScalingFactors& Factors()
{
    static const ScalingFactors factors = [] {
        ScalingFactors made;
        for (unsigned i = 0; i < made.units.size(); ++i) {
            made.units[i] = NearestExtendedToPowerOfTen(i);
        }
        for (unsigned i = 0; i < made.thirtyTwos.size(); ++i) {
            made.thirtyTwos[i] = NearestExtendedToPowerOfTen(i * kUnitSpan);
        }
        for (unsigned i = 0; i < made.fiveTwelves.size(); ++i) {
            made.fiveTwelves[i] = NearestExtendedToPowerOfTen(i * kFiveTwelveSpan);
        }
        return made;
    }();
    return factors;
}

}  // namespace

ModelExtended ScaleByPowerOfTen(const ModelExtended& x, std::int64_t p)
{
    if (p == 0) {
        return x;
    }
    const bool multiply = p > 0;
    const std::uint64_t q = multiply ? static_cast<std::uint64_t>(p) : static_cast<std::uint64_t>(-p);
    const std::uint64_t unitIndex = q % kUnitSpan;
    const std::uint64_t thirtyTwoIndex = (q / kUnitSpan) % kThirtyTwoCount;
    const std::uint64_t fiveTwelveIndex = q / kFiveTwelveSpan;
    if (fiveTwelveIndex >= kFiveTwelveCount) {
        if (multiply) {
            throw std::logic_error("ScaleByPowerOfTen: multiplication beyond 10^5119");
        }
        return SignedZero(x.IsNegative());
    }
    const ScalingFactors& factors = Factors();
    const auto step = [multiply](const ModelExtended& value, const ModelExtended& factor) {
        return multiply ? Multiply(value, factor) : Divide(value, factor);
    };
    ModelExtended scaled = step(x, factors.units[unitIndex]);
    if (thirtyTwoIndex != 0) {
        scaled = step(scaled, factors.thirtyTwos[thirtyTwoIndex]);
    }
    if (fiveTwelveIndex != 0) {
        scaled = step(scaled, factors.fiveTwelves[fiveTwelveIndex]);
    }
    return scaled;
}

// ---------------------------------------------------------------------------
// Reading the duration

namespace {

constexpr std::int64_t kExponentDigitLimit = 500;

// The parts of a well-formed number text.
struct ScannedNumber {
    bool negative = false;
    std::string digits;           // every mantissa digit, the separator left out
    std::int64_t powerOfTen = 0;  // the exponent less the count of fraction digits
};

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

std::optional<ScannedNumber> Scan(std::string_view text, char separator)
{
    std::size_t i = 0;
    const auto next = [&](char c) { return i < text.size() && text[i] == c; };
    const auto nextIsDigit = [&] { return i < text.size() && IsAsciiDigit(text[i]); };

    ScannedNumber number;
    while (next(' ')) {
        ++i;
    }
    if (next('+')) {
        ++i;
    } else if (next('-')) {
        number.negative = true;
        ++i;
    }
    const std::size_t mantissaStart = i;
    while (nextIsDigit()) {
        number.digits += text[i++];
    }
    if (next(separator)) {
        ++i;
        for (; nextIsDigit(); ++i) {
            number.digits += text[i];
            --number.powerOfTen;
        }
    }
    if (i == mantissaStart) {
        return std::nullopt;
    }
    if (next('E') || next('e')) {
        ++i;
        bool negativeExponent = false;
        if (next('+')) {
            ++i;
        } else if (next('-')) {
            negativeExponent = true;
            ++i;
        }
        std::int64_t exponent = 0;
        for (; exponent < kExponentDigitLimit && nextIsDigit(); ++i) {
            exponent = exponent * 10 + (text[i] - '0');
        }
        number.powerOfTen += negativeExponent ? -exponent : exponent;
    }
    while (next(' ')) {
        ++i;
    }
    if (i != text.size()) {
        return std::nullopt;
    }
    return number;
}

// Digit by digit: times ten, rounded, then plus the digit, rounded. Nothing
// once the running value leaves the extended range.
std::optional<ModelExtended> AccumulateDigits(std::string_view digits)
{
    ModelExtended value = ExtendedFromInteger(0);
    for (const char c : digits) {
        value = PlusDigit(TimesTen(value), static_cast<unsigned>(c - '0'));
        if (value.IsInfinite()) {
            return std::nullopt;
        }
    }
    return value;
}

}  // namespace

std::optional<ModelExtended> ModelReadExtended(std::string_view text, char separator)
{
    const std::optional<ScannedNumber> number = Scan(text, separator);
    if (!number) {
        return std::nullopt;
    }
    const std::optional<ModelExtended> digits = AccumulateDigits(number->digits);
    if (!digits) {
        return std::nullopt;
    }
    const ModelExtended scaled = ScaleByPowerOfTen(*digits, number->powerOfTen);
    if (scaled.IsInfinite()) {
        return std::nullopt;
    }
    return number->negative ? Negated(scaled) : scaled;
}

ModelReading ModelReadDuration(std::string_view text, char separator)
{
    const std::optional<ModelExtended> extended = ModelReadExtended(text, separator);
    if (!extended) {
        return {};
    }
    const std::optional<double> stored = StoreInDouble(*extended);
    if (!stored) {
        return {ReadOutcome::TooLargeForDouble, *extended, 0.0};
    }
    return {ReadOutcome::Stored, *extended, *stored};
}

// ---------------------------------------------------------------------------
// Writing the amount

namespace {

constexpr int kConversionDigits = 18;
constexpr std::size_t kShownDigits = 15;
constexpr int kLargestFixedExponent = 15;
constexpr int kSmallestFixedExponent = -3;

// The value 0.digits x 10^exponent.
struct DecimalDigits {
    std::string digits;
    int exponent = 0;
};

std::int64_t FloorDivide(std::int64_t a, std::int64_t b)
{
    const std::int64_t quotient = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? quotient - 1 : quotient;
}

// The e of 2^e <= |x| < 2^(e+1).
std::int64_t BinaryExponent(const ModelExtended& x)
{
    const ExactValue exact = ExactOf(x);
    return exact.exponent + static_cast<std::int64_t>(exact.magnitude.BitLength()) - 1;
}

int EstimateDecimalExponent(const ModelExtended& magnitude)
{
    return static_cast<int>(FloorDivide(BinaryExponent(magnitude) * 19728, 65536) + 1);
}

// The value of an extended integer.
BigUnsigned IntegerValue(const ModelExtended& integer)
{
    const ExactValue exact = ExactOf(integer);
    if (exact.exponent >= 0) {
        return exact.magnitude.ShiftedLeft(static_cast<std::size_t>(exact.exponent));
    }
    const auto fractionBits = static_cast<std::size_t>(-exact.exponent);
    if (exact.magnitude.AnyBitBelow(fractionBits)) {
        throw std::logic_error("IntegerValue: not an integer");
    }
    return exact.magnitude.ShiftedRight(fractionBits);
}

ModelExtended ScaledToInteger(const ModelExtended& magnitude, int decimalExponent)
{
    return RoundToInteger(ScaleByPowerOfTen(magnitude, kConversionDigits - decimalExponent));
}

// Eighteen digits and N, after the estimate's two corrections.
DecimalDigits EighteenDigits(const ModelExtended& magnitude)
{
    static const BigUnsigned upper = BigUnsigned::Power(10, kConversionDigits);
    static const BigUnsigned lower = BigUnsigned::Power(10, kConversionDigits - 1);
    static const ModelExtended ten = ExtendedFromInteger(10);

    int exponent = EstimateDecimalExponent(magnitude);
    ModelExtended integer = ScaledToInteger(magnitude, exponent);
    const BigUnsigned first = IntegerValue(integer);
    if (first >= upper) {
        integer = RoundToInteger(Divide(integer, ten));
        ++exponent;
    } else if (first < lower) {
        --exponent;
        integer = ScaledToInteger(magnitude, exponent);
    }
    DecimalDigits result{IntegerValue(integer).ToDecimal(), exponent};
    // Only a value within about 1e-18 of a power of ten could round past the
    // corrections, and no double is that close to one it is not equal to.
    if (result.digits.size() != static_cast<std::size_t>(kConversionDigits)) {
        throw std::logic_error("EighteenDigits: the corrections left " + std::to_string(result.digits.size()) +
                               " digits");
    }
    return result;
}

// Fifteen digits, the 16th rounding half up; trailing zeros dropped.
DecimalDigits CutToShownDigits(const DecimalDigits& full)
{
    DecimalDigits shown{full.digits.substr(0, kShownDigits), full.exponent};
    if (full.digits[kShownDigits] >= '5') {
        std::size_t i = shown.digits.size();
        while (i > 0 && shown.digits[i - 1] == '9') {
            shown.digits[--i] = '0';
        }
        if (i == 0) {
            shown.digits = "1";
            ++shown.exponent;
        } else {
            ++shown.digits[i - 1];
        }
    }
    shown.digits.erase(shown.digits.find_last_not_of('0') + 1);
    return shown;
}

std::string Scientific(const DecimalDigits& shown, char separator)
{
    std::string text(1, shown.digits[0]);
    if (shown.digits.size() > 1) {
        text += separator;
        text.append(shown.digits, 1);
    }
    const int exponent = shown.exponent - 1;
    text += 'E';
    if (exponent < 0) {
        text += '-';
    }
    text += std::to_string(exponent < 0 ? -exponent : exponent);
    return text;
}

std::string FixedWithIntegerPart(const DecimalDigits& shown, char separator)
{
    const auto wholeDigits = static_cast<std::size_t>(shown.exponent);
    std::string text = shown.digits.substr(0, wholeDigits);
    text.append(wholeDigits - text.size(), '0');
    if (shown.digits.size() > wholeDigits) {
        text += separator;
        text.append(shown.digits, wholeDigits);
    }
    return text;
}

std::string FixedBelowOne(const DecimalDigits& shown, char separator)
{
    std::string text = "0";
    text += separator;
    text.append(static_cast<std::size_t>(-shown.exponent), '0');
    return text + shown.digits;
}

}  // namespace

std::string ModelWriteAmount(double value, char separator)
{
    const ModelExtended extended = ExtendedFromDouble(value);
    if (extended.IsInfinite()) {
        throw std::logic_error("ModelWriteAmount: amounts are finite");
    }
    if (extended.IsZero()) {
        return "0";
    }
    const ModelExtended magnitude = extended.IsNegative() ? Negated(extended) : extended;
    const DecimalDigits shown = CutToShownDigits(EighteenDigits(magnitude));

    std::string text = extended.IsNegative() ? "-" : "";
    if (shown.exponent > kLargestFixedExponent || shown.exponent < kSmallestFixedExponent) {
        return text + Scientific(shown, separator);
    }
    if (shown.exponent >= 1) {
        return text + FixedWithIntegerPart(shown, separator);
    }
    return text + FixedBelowOne(shown, separator);
}

// ---------------------------------------------------------------------------
// The cost

double ModelCallCost(double duration, std::int32_t day)
{
    static const ModelExtended rate = NearestExtendedToRatio(15, 100);
    static const ModelExtended reduction = NearestExtendedToRatio(8, 10);
    const auto timesInExtended = [](double value, const ModelExtended& factor) {
        // Both factors are below 1, so the product fits a double.
        return StoreInDouble(Multiply(ExtendedFromDouble(value), factor)).value();
    };
    double cost = timesInExtended(duration, rate);
    if (day == 6 || day == 7) {
        cost = timesInExtended(cost, reduction);
    }
    return cost;
}

}  // namespace exact_model
