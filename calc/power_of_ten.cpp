#include "power_of_ten.h"

#include <array>
#include <cassert>

namespace callcost {
namespace {

// The compiler converts each literal to the nearest extended value; a test
// checks every entry against the exact power.
constexpr std::array<long double, 32> kUnitPowers{
    1e0L, 1e1L, 1e2L, 1e3L, 1e4L, 1e5L, 1e6L, 1e7L,
    1e8L, 1e9L, 1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L,
    1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L, 1e22L, 1e23L,
    1e24L, 1e25L, 1e26L, 1e27L, 1e28L, 1e29L, 1e30L, 1e31L};
constexpr std::array<long double, 16> kThirtyTwoPowers{
    1e0L, 1e32L, 1e64L, 1e96L,
    1e128L, 1e160L, 1e192L, 1e224L,
    1e256L, 1e288L, 1e320L, 1e352L,
    1e384L, 1e416L, 1e448L, 1e480L};
// 10^(512 * 10) and beyond lie outside the extended range.
constexpr std::array<long double, 10> kFiveTwelvePowers{
    1e0L, 1e512L, 1e1024L, 1e1536L, 1e2048L,
    1e2560L, 1e3072L, 1e3584L, 1e4096L, 1e4608L};

constexpr unsigned kUnitStep = 32;
constexpr unsigned kFiveTwelveStep = 512;

Extended Apply(Extended x, long double factor, bool multiply)
{
    const Extended f = Extended::FromNative(factor);
    return multiply ? x * f : x / f;
}

}  // namespace

Extended ScaleByPowerOfTen(Extended x, std::int64_t p)
{
    if (p == 0) {
        return x;
    }
    const bool multiply = p > 0;
    const std::uint64_t q = multiply ? static_cast<std::uint64_t>(p) : 0 - static_cast<std::uint64_t>(p);
    const std::uint64_t largeIndex = q / kFiveTwelveStep;
    if (largeIndex >= kFiveTwelvePowers.size()) {
        assert(!multiply);
        return x.IsNegative() ? Extended::FromDouble(-0.0) : Extended::FromDouble(0.0);
    }
    x = Apply(x, kUnitPowers[q % kUnitStep], multiply);
    if (const std::uint64_t mid = (q / kUnitStep) % kThirtyTwoPowers.size(); mid != 0) {
        x = Apply(x, kThirtyTwoPowers[mid], multiply);
    }
    if (largeIndex != 0) {
        x = Apply(x, kFiveTwelvePowers[largeIndex], multiply);
    }
    return x;
}

}  // namespace callcost
