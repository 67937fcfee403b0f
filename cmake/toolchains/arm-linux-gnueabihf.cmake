# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors

# 32-bit Arm Linux with hardware floating point (g++-arm-linux-gnueabihf,
# qemu-arm): long double is double, so the software extended type computes.
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(CALLCOST_TARGET_TRIPLET arm-linux-gnueabihf)
set(CALLCOST_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
