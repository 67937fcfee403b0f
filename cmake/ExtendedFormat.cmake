# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors

include(CheckCXXSourceCompiles)

# The calculation rounds in the x87 80-bit format (64-bit significand,
# 15-bit exponent). Where long double is that format the unit computes it;
# everywhere else the software type does, bit for bit the same.
#
# Sets the cached CALLCOST_LONG_DOUBLE_IS_X87 (whether the x87 type can be
# built, from a compile-only check, so it works when cross compiling too)
# and the option CALLCOST_SOFT_EXTENDED: OFF by default where long double is the
# x87 format, forced ON where it is not.
function(callcost_choose_extended_format)
  set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
  check_cxx_source_compiles([[
    #include <limits>
    static_assert(std::numeric_limits<long double>::digits == 64);
    static_assert(std::numeric_limits<long double>::max_exponent == 16384);
    static_assert(std::numeric_limits<long double>::min_exponent == -16381);
    static_assert(std::numeric_limits<long double>::has_denorm == std::denorm_present);
    int main() { return 0; }
  ]] CALLCOST_LONG_DOUBLE_IS_X87)

  option(CALLCOST_SOFT_EXTENDED
    "Compute the extended format in software even where long double is the x87 format" OFF)
  if(NOT CALLCOST_LONG_DOUBLE_IS_X87 AND NOT CALLCOST_SOFT_EXTENDED)
    set(CALLCOST_SOFT_EXTENDED ON CACHE BOOL
      "Compute the extended format in software even where long double is the x87 format" FORCE)
  endif()
  if(NOT CALLCOST_LONG_DOUBLE_IS_X87)
    message(STATUS "Extended format: software (SoftExtended), because long double is not "
                   "the x87 80-bit format on this target (CALLCOST_SOFT_EXTENDED forced ON)")
  elseif(CALLCOST_SOFT_EXTENDED)
    message(STATUS "Extended format: software (SoftExtended), because CALLCOST_SOFT_EXTENDED is ON")
  else()
    message(STATUS "Extended format: x87 long double (X87Extended), because long double is "
                   "the x87 80-bit format on this target")
  endif()
endfunction()
