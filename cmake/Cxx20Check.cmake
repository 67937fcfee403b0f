# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors

include(CheckCXXSourceCompiles)

# Stops configure with the names of what to install when the compiler or
# its C++ library lacks the parts of C++20 the sources use (GCC 10 and
# Clang 13 with their own libraries are too old), instead of failing on
# them one by one in the build.
function(callcost_check_cxx20)
  set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
  set(CMAKE_REQUIRED_QUIET ON)
  check_cxx_source_compiles([[
    #include <bit>
    #include <cstdint>
    #include <span>
    #include <string_view>
    static_assert(std::countl_zero(std::uint64_t{1}) == 63);
    static_assert(std::endian::native == std::endian::little || std::endian::native == std::endian::big);
    static_assert(std::string_view("callcost").starts_with("call"));
    int Sum(std::span<const int> values) { int sum = 0; for (int value : values) sum += value; return sum; }
    int main() { const int values[] = {1, 2}; return Sum(values) - 3; }
  ]] CALLCOST_HAS_CXX20)
  if(NOT CALLCOST_HAS_CXX20)
    unset(CALLCOST_HAS_CXX20 CACHE)
    message(FATAL_ERROR
      "callcost needs a C++20 compiler with its library (<bit>, <span>, string_view::starts_with): "
      "GCC 11 or newer, or Clang 14 or newer. This is ${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION} "
      "(${CMAKE_CXX_COMPILER}). Install a newer one (Debian: g++, Fedora: gcc-c++, Arch: gcc) or name it with "
      "-DCMAKE_CXX_COMPILER=... in a fresh build folder.")
  endif()
endfunction()
