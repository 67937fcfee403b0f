# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors

# 64-bit Windows (g++-mingw-w64-x86-64-posix, wine64): long double is the
# x87 format.
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(CALLCOST_TARGET_TRIPLET x86_64-w64-mingw32)
set(CALLCOST_WINE wine64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-cross.cmake)
