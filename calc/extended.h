#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace callcost {

static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "long double must be the x87 80-bit extended format");

// The stored form of an extended value: sign and biased exponent in the top
// 16 bits, then the 64-bit significand with its explicit integer bit.
struct ExtendedBits {
    std::uint16_t signAndExponent = 0;
    std::uint64_t significand = 0;

    friend bool operator==(const ExtendedBits&, const ExtendedBits&) = default;
};

// A value in the x87 80-bit extended format: 64-bit significand, 15-bit
// exponent, gradual underflow. Every operation rounds its exact result to
// nearest, ties to even, and overflows to infinity (the unit runs with its
// default settings: 64-bit precision, nearest, exceptions masked).
// All arithmetic of the calculation goes through these few operations, so
// that each rounding happens exactly where the calculation asks for one.
class Extended {
public:
    constexpr Extended() = default;

    // Exact: every double and every 64-bit integer is an extended value.
    static constexpr Extended FromDouble(double value) { return Extended(value); }
    static constexpr Extended FromInteger(std::uint64_t value)
    {
        return Extended(static_cast<long double>(value));
    }
    static constexpr Extended FromNative(long double value) { return Extended(value); }

    friend Extended operator*(Extended a, Extended b) { return Extended(a.value_ * b.value_); }
    friend Extended operator/(Extended a, Extended b) { return Extended(a.value_ / b.value_); }

    Extended TimesTen() const { return Extended(value_ * 10.0L); }
    Extended PlusDigit(unsigned digit) const
    {
        return Extended(value_ + static_cast<long double>(digit));
    }
    Extended Negated() const { return Extended(-value_); }
    Extended Magnitude() const { return Extended(std::fabs(value_)); }

    // Ties to even, as the unit's default rounding mode does.
    Extended RoundedToInteger() const { return Extended(std::rint(value_)); }

    // Rounded to nearest, ties to even; too large a value gives infinity.
    double ToDouble() const { return static_cast<double>(value_); }

    // Only for integral values in [0, 2^64). A plain cast would switch the
    // unit to truncation and back; a rounding conversion of an integral
    // value is exact and needs no switch. Its signed range ends at 2^63.
    std::uint64_t ToUnsigned() const
    {
        constexpr long double kTwoTo63 = 9223372036854775808.0L;
        if (value_ < kTwoTo63) {
            return static_cast<std::uint64_t>(std::llrint(value_));
        }
        return static_cast<std::uint64_t>(std::llrint(value_ - kTwoTo63)) | (std::uint64_t{1} << 63);
    }

    bool IsInfinite() const { return std::isinf(value_); }
    bool IsZero() const { return value_ == 0.0L; }
    bool IsNegative() const { return std::signbit(value_); }

    ExtendedBits Bits() const
    {
        // Little-endian stored form: significand, then sign and exponent.
        unsigned char bytes[sizeof(long double)];
        std::memcpy(bytes, &value_, sizeof bytes);
        ExtendedBits bits;
        std::memcpy(&bits.significand, bytes, 8);
        std::memcpy(&bits.signAndExponent, bytes + 8, 2);
        return bits;
    }

private:
    constexpr explicit Extended(long double value) : value_(value) {}

    long double value_ = 0.0L;
};

}  // namespace callcost
