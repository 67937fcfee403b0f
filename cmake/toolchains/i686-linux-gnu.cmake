# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors

# 32-bit x86 Linux (g++-i686-linux-gnu, qemu-i386): long double is the x87
# format; Debian's i686 baseline has no SSE2, so doubles are computed on the
# x87 unit too.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CALLCOST_TARGET_TRIPLET i686-linux-gnu)
set(CALLCOST_QEMU qemu-i386)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
