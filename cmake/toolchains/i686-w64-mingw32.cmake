# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors

# 32-bit Windows (g++-mingw-w64-i686-posix, 32-bit wine from wine32:i386):
# long double is the x87 format, and doubles are computed on the x87 unit
# too.
set(CMAKE_SYSTEM_PROCESSOR X86)
set(CALLCOST_TARGET_TRIPLET i686-w64-mingw32)
set(CALLCOST_WINE wine)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-cross.cmake)
