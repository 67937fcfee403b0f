// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "oracle/exact_decimal.h"

#include "oracle/exact_value.h"

#include <cstddef>
#include <map>

namespace oracle {
namespace {

const BigInteger& PowerOfFive(unsigned exponent)
{
    static std::map<unsigned, BigInteger> cache;
    auto found = cache.find(exponent);
    if (found == cache.end()) {
        found = cache.emplace(exponent, boost::multiprecision::pow(BigInteger(5), exponent)).first;
    }
    return found->second;
}

DecimalValue Decimal(const BigInteger& m, int k)
{
    DecimalValue value;
    if (k >= 0) {
        value.digits = (m << k).str();
        value.exponent = static_cast<int>(value.digits.size());
    } else {
        // m x 2^k = m x 5^-k x 10^k.
        value.digits = (m * PowerOfFive(static_cast<unsigned>(-k))).str();
        value.exponent = static_cast<int>(value.digits.size()) + k;
    }
    value.digits.erase(value.digits.find_last_not_of('0') + 1);
    return value;
}

}  // namespace

DecimalValue ExactDecimal(std::uint64_t m, int k) { return Decimal(BigInteger(m), k); }

DecimalValue ExactHalfway(std::uint64_t m, int k) { return Decimal(BigInteger(m) * 2 + 1, k); }

DecimalValue ExactDecimalOfPowerOfTwoMinus(unsigned power, unsigned lowerPower)
{
    return Decimal((BigInteger(1) << power) - (BigInteger(1) << lowerPower), 0);
}

DecimalValue NearExtendedDenormalHalfway(std::uint64_t odd)
{
    constexpr std::size_t kKeptDigits = 60;
    // Half the smallest denormal's last bit, 2^-16446.
    static const DecimalValue halfUnit = ExactDecimal(1, -callcost::extended_format::kBiasToLastBit);
    static const BigInteger leading = [] {
        BigInteger value;
        for (std::size_t i = 0; i < kKeptDigits; ++i) {
            value = value * 10 + (halfUnit.digits[i] - '0');
        }
        return value;
    }();
    DecimalValue value;
    value.digits = (leading * odd).str();
    value.exponent = halfUnit.exponent + static_cast<int>(value.digits.size() - kKeptDigits);
    return value;
}

}  // namespace oracle
