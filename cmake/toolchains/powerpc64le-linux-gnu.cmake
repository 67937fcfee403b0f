# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors

# 64-bit little-endian POWER Linux (g++-powerpc64le-linux-gnu,
# qemu-ppc64le): long double is IBM double-double, so the software extended
# type computes.
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(CALLCOST_TARGET_TRIPLET powerpc64le-linux-gnu)
set(CALLCOST_QEMU qemu-ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
