// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include <type_traits>
#include <version>

#if defined(__cpp_lib_bit_cast)
#include <bit>
#endif

namespace callcost {

// The bits of a value as another type of the same size: std::bit_cast where
// the C++ library has it, the compiler's built-in (which std::bit_cast is
// made of) where it does not, as in the libc++ that emscripten ships.
template <typename To, typename From>
    requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
             std::is_trivially_copyable_v<From>)
constexpr To BitCast(const From& from) noexcept
{
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    return __builtin_bit_cast(To, from);
#endif
}

}  // namespace callcost
