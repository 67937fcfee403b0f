# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors

# 64-bit Arm Linux with Debian's GNU cross compiler (g++-aarch64-linux-gnu).
# Its programs run on this machine under qemu's user-mode emulator, which
# takes the target's C and C++ libraries from the cross compiler's folder;
# called directly, so no binfmt_misc registration is needed.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CALLCOST_TARGET_ROOT /usr/aarch64-linux-gnu)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-aarch64 -L ${CALLCOST_TARGET_ROOT})

set(CMAKE_FIND_ROOT_PATH ${CALLCOST_TARGET_ROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
