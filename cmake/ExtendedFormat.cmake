include(CheckCXXSourceCompiles)

# The calculation rounds in the x87 80-bit format (64-bit significand,
# 15-bit exponent). Until a software type exists, long double must be it.
function(callcost_require_x87_extended)
  set(CMAKE_REQUIRED_FLAGS "-std=c++20")
  check_cxx_source_compiles([[
    #include <limits>
    static_assert(std::numeric_limits<long double>::digits == 64);
    static_assert(std::numeric_limits<long double>::max_exponent == 16384);
    static_assert(std::numeric_limits<long double>::min_exponent == -16381);
    static_assert(std::numeric_limits<long double>::has_denorm == std::denorm_present);
    int main() { return 0; }
  ]] CALLCOST_LONG_DOUBLE_IS_X87)
  if(NOT CALLCOST_LONG_DOUBLE_IS_X87)
    message(FATAL_ERROR
      "callcost needs a target whose long double is the x87 80-bit extended "
      "format (x86 or x86-64 with GCC or Clang). This target's long double "
      "is another format, so the amounts and messages would differ.")
  endif()
endfunction()
