// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "exact_model.h"

#include "bit_cast.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <stdexcept>
#include <utility>

namespace exact_model {
namespace {

// The model's own invariants; a broken one is a fault of the model, and it
// must stop the test in every build type.
void Require(bool condition, const char* what)
{
    if (!condition) {
        throw std::logic_error(what);
    }
}

std::size_t BitLength(const BigInteger& value)
{
    return value.is_zero() ? 0 : static_cast<std::size_t>(boost::multiprecision::msb(value)) + 1;
}

// Whether any of the bits 0 .. index-1 is set.
bool AnyBitBelow(const BigInteger& value, std::size_t index)
{
    return !value.is_zero() && boost::multiprecision::lsb(value) < index;
}

std::uint64_t ToUint64(const BigInteger& value)
{
    Require(BitLength(value) <= 64, "ToUint64: value does not fit");
    return value.convert_to<std::uint64_t>();
}

}  // namespace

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
    if (value.magnitude.is_zero()) {
        Require(!value.belowLastBit, "RoundToFormat: a sticky bit under zero");
        return rounded;
    }
    const auto length = static_cast<std::int64_t>(BitLength(value.magnitude));
    const std::int64_t leadingBit = value.exponent + length - 1;
    rounded.exponent = std::max(leadingBit - (format.precision - 1), format.lowestBit);
    if (rounded.exponent <= value.exponent) {
        // Nothing is dropped, so the sticky bit would be lost.
        Require(!value.belowLastBit, "RoundToFormat: a sticky bit with no bits dropped");
        rounded.significand = ToUint64(value.magnitude << (value.exponent - rounded.exponent));
    } else {
        const auto dropped = static_cast<std::size_t>(rounded.exponent - value.exponent);
        rounded.significand = ToUint64(value.magnitude >> dropped);
        const bool halfBit = boost::multiprecision::bit_test(value.magnitude, static_cast<unsigned>(dropped - 1));
        const bool bitsBelowHalf = AnyBitBelow(value.magnitude, dropped - 1) || value.belowLastBit;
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
    return {rounded.negative, BigInteger(rounded.significand), rounded.exponent, false};
}

ModelExtended SignedZero(bool negative)
{
    return {negative ? kSignBit : std::uint16_t{0}, 0};
}

// n / d with at least 66 quotient bits, two more than the extended
// significand, so that the remainder only ever acts as a sticky bit.
ExactValue ExactQuotient(bool negative, const BigInteger& numerator, std::int64_t numeratorExponent,
                         std::uint64_t denominator, std::int64_t denominatorExponent)
{
    constexpr std::int64_t kQuotientBits = kExtendedFormat.precision + 2;
    const auto numeratorBits = static_cast<std::int64_t>(BitLength(numerator));
    const auto denominatorBits = static_cast<std::int64_t>(std::bit_width(denominator));
    const std::int64_t shift = std::max<std::int64_t>(0, kQuotientBits - (numeratorBits - denominatorBits));
    BigInteger quotient;
    BigInteger remainder;
    boost::multiprecision::divide_qr(BigInteger(numerator << shift), BigInteger(denominator), quotient, remainder);
    return {negative, std::move(quotient), numeratorExponent - denominatorExponent - shift, !remainder.is_zero()};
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
    return {value.IsNegative(), BigInteger(value.significand), lastBit, false};
}

ModelExtended ExtendedFromInteger(std::uint64_t value)
{
    return RoundToExtended({false, BigInteger(value), 0, false});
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
        return RoundToExtended({negative, BigInteger(fraction), kDoubleFormat.lowestBit, false});
    }
    return RoundToExtended(
        {negative, BigInteger(fraction | kDoubleHiddenBit), biased - kDoubleBiasToLastBit, false});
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
    return RoundToExtended(ExactQuotient(negative, x.magnitude, x.exponent, ToUint64(y.magnitude), y.exponent));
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
        return RoundToExtended({false, x.magnitude << kGuardBits, x.exponent - kGuardBits, digit != 0});
    }
    // Both terms brought to the lower of their last-bit exponents, the
    // digit's being 2^0, and added exactly.
    const std::int64_t common = std::min<std::int64_t>(x.exponent, 0);
    const BigInteger sum = (x.magnitude << (x.exponent - common)) + (BigInteger(digit) << -common);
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
    return RoundToExtended({false, boost::multiprecision::pow(BigInteger(10), k), 0, false});
}

ModelExtended NearestExtendedToRatio(std::uint64_t numerator, std::uint64_t denominator)
{
    return RoundToExtended(ExactQuotient(false, BigInteger(numerator), 0, denominator, 0));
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
    if (q / kFiveTwelveSpan >= kFiveTwelveCount) {
        if (multiply) {
            throw std::logic_error("ScaleByPowerOfTen: multiplication beyond 10^5119");
        }
        return SignedZero(x.IsNegative());
    }
    const auto unitIndex = static_cast<std::size_t>(q % kUnitSpan);
    const auto thirtyTwoIndex = static_cast<std::size_t>((q / kUnitSpan) % kThirtyTwoCount);
    const auto fiveTwelveIndex = static_cast<std::size_t>(q / kFiveTwelveSpan);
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

std::optional<ScannedNumber> Scan(std::string_view text, std::string_view separator)
{
    std::size_t i = 0;
    const auto next = [&](char c) { return i < text.size() && text[i] == c; };
    const auto nextIsSeparator = [&] { return text.substr(i).starts_with(separator); };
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
    if (nextIsSeparator()) {
        i += separator.size();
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

std::optional<ModelExtended> ModelReadExtended(std::string_view text, std::string_view separator)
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

ModelReading ModelReadDuration(std::string_view text, std::string_view separator)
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
    return exact.exponent + static_cast<std::int64_t>(BitLength(exact.magnitude)) - 1;
}

int EstimateDecimalExponent(const ModelExtended& magnitude)
{
    return static_cast<int>(FloorDivide(BinaryExponent(magnitude) * 19728, 65536) + 1);
}

// The value of an extended integer.
BigInteger IntegerValue(const ModelExtended& integer)
{
    const ExactValue exact = ExactOf(integer);
    if (exact.exponent >= 0) {
        return exact.magnitude << exact.exponent;
    }
    const auto fractionBits = static_cast<std::size_t>(-exact.exponent);
    if (AnyBitBelow(exact.magnitude, fractionBits)) {
        throw std::logic_error("IntegerValue: not an integer");
    }
    return exact.magnitude >> fractionBits;
}

ModelExtended ScaledToInteger(const ModelExtended& magnitude, int decimalExponent)
{
    return RoundToInteger(ScaleByPowerOfTen(magnitude, kConversionDigits - decimalExponent));
}

// Eighteen digits and N, after the estimate's two corrections.
DecimalDigits EighteenDigits(const ModelExtended& magnitude)
{
    static const BigInteger upper = boost::multiprecision::pow(BigInteger(10), kConversionDigits);
    static const BigInteger lower = boost::multiprecision::pow(BigInteger(10), kConversionDigits - 1);
    static const ModelExtended ten = ExtendedFromInteger(10);

    int exponent = EstimateDecimalExponent(magnitude);
    ModelExtended integer = ScaledToInteger(magnitude, exponent);
    const BigInteger first = IntegerValue(integer);
    if (first >= upper) {
        integer = RoundToInteger(Divide(integer, ten));
        ++exponent;
    } else if (first < lower) {
        --exponent;
        integer = ScaledToInteger(magnitude, exponent);
    }
    DecimalDigits result{IntegerValue(integer).str(), exponent};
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

std::string Scientific(const DecimalDigits& shown, std::string_view separator)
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

std::string FixedWithIntegerPart(const DecimalDigits& shown, std::string_view separator)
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

std::string FixedBelowOne(const DecimalDigits& shown, std::string_view separator)
{
    std::string text = "0";
    text += separator;
    text.append(static_cast<std::size_t>(-shown.exponent), '0');
    return text + shown.digits;
}

}  // namespace

std::string ModelWriteAmount(double value, std::string_view separator)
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
