// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include "calc/format/extended_bits.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace callcost {

static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "X87Extended needs long double to be the x87 80-bit extended format");

// A value in the x87 80-bit extended format, computed by the unit itself:
// 64-bit significand, 15-bit exponent, gradual underflow. Every operation
// rounds its exact result to nearest, ties to even, and overflows to
// infinity (the unit runs with its default settings: 64-bit precision,
// nearest, exceptions masked).
class X87Extended {
public:
    constexpr X87Extended() = default;

    // Exact: every valid stored form, double and 64-bit integer is an
    // extended value.
    static constexpr X87Extended FromBits(ExtendedBits bits)
    {
        using namespace extended_format;
        const bool negative = (bits.signAndExponent & kSignBit) != 0;
        const int biased = bits.signAndExponent & kExponentMask;
        const long double magnitude =
            biased == kInfiniteExponent
                ? std::numeric_limits<long double>::infinity()
                : TimesPowerOfTwo(static_cast<long double>(bits.significand),
                                  std::max(biased, 1) - kExponentBias - (kSignificandBits - 1));
        return X87Extended(negative ? -magnitude : magnitude);
    }
    static constexpr X87Extended FromDouble(double value) { return X87Extended(value); }
    static constexpr X87Extended FromInteger(std::uint64_t value)
    {
        return X87Extended(static_cast<long double>(value));
    }

    friend X87Extended operator*(X87Extended a, X87Extended b) { return X87Extended(a.value_ * b.value_); }
    friend X87Extended operator/(X87Extended a, X87Extended b) { return X87Extended(a.value_ / b.value_); }

    X87Extended TimesTen() const { return X87Extended(value_ * 10.0L); }
    X87Extended PlusDigit(unsigned digit) const
    {
        return X87Extended(value_ + static_cast<long double>(digit));
    }
    X87Extended Negated() const { return X87Extended(-value_); }
    X87Extended Magnitude() const { return X87Extended(std::fabs(value_)); }

    // Ties to even, as the unit's default rounding mode does.
    X87Extended RoundedToInteger() const { return X87Extended(std::rint(value_)); }

    // Rounded to nearest, ties to even; too large a value gives infinity.
    double ToDouble() const { return static_cast<double>(value_); }

    // Only for integral values in [0, 2^64). A plain cast would switch the
    // unit to truncation and back; a rounding conversion of an integral
    // value is exact and needs no switch. Its signed range ends at 2^63.
    std::uint64_t ToUnsigned() const
    {
        constexpr long double kTwoTo63 = 9223372036854775808.0L;
        // Knowing a value from RoundedToInteger integral, the compiler would
        // make the rounding conversion a plain cast again: it must not see
        // where the value came from.
        long double value = value_;
        asm("" : "+t"(value));
        if (value < kTwoTo63) {
            return static_cast<std::uint64_t>(std::llrint(value));
        }
        return static_cast<std::uint64_t>(std::llrint(value - kTwoTo63)) | (std::uint64_t{1} << 63);
    }

    // RoundedToInteger().ToUnsigned() for values that round into [0, 2^64),
    // in the unit's one rounding conversion: the separate rounding to an
    // integer before it changes nothing. From 2^63 on every value is
    // integral, and the subtraction exact.
    std::uint64_t RoundedToUnsigned() const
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
    constexpr explicit X87Extended(long double value) : value_(value) {}

    // value x 2^k, exact whenever the result is an extended value: the
    // factors 2^(+-2^i) are applied smallest first, so every partial product
    // lies between value and the result and is itself exact. Usable in
    // constant expressions, where the stored form cannot be copied in.
    static constexpr long double TimesPowerOfTwo(long double value, int k)
    {
        constexpr std::array<long double, 14> kUp{0x1p1L,   0x1p2L,   0x1p4L,    0x1p8L,    0x1p16L,
                                                  0x1p32L,  0x1p64L,  0x1p128L,  0x1p256L,  0x1p512L,
                                                  0x1p1024L, 0x1p2048L, 0x1p4096L, 0x1p8192L};
        constexpr std::array<long double, 15> kDown{0x1p-1L,    0x1p-2L,    0x1p-4L,    0x1p-8L,
                                                    0x1p-16L,   0x1p-32L,   0x1p-64L,   0x1p-128L,
                                                    0x1p-256L,  0x1p-512L,  0x1p-1024L, 0x1p-2048L,
                                                    0x1p-4096L, 0x1p-8192L, 0x1p-16384L};
        const bool down = k < 0;
        unsigned remaining = down ? 0u - static_cast<unsigned>(k) : static_cast<unsigned>(k);
        for (std::size_t i = 0; remaining != 0; ++i, remaining >>= 1) {
            if ((remaining & 1u) != 0) {
                value *= down ? kDown[i] : kUp[i];
            }
        }
        return value;
    }

    long double value_ = 0.0L;
};

}  // namespace callcost
