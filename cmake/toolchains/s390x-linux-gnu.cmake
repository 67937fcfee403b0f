# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors

# 64-bit IBM Z Linux (g++-s390x-linux-gnu, qemu-s390x): big-endian, long
# double is IEEE quadruple precision, so the software extended type computes.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(CALLCOST_TARGET_TRIPLET s390x-linux-gnu)
set(CALLCOST_QEMU qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
