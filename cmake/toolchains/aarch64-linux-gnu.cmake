# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors

# 64-bit Arm Linux (g++-aarch64-linux-gnu, qemu-aarch64): long double is
# IEEE quadruple precision, so the software extended type computes.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CALLCOST_TARGET_TRIPLET aarch64-linux-gnu)
set(CALLCOST_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
