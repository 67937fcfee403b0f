# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors

# Linux on another processor with Debian's GNU cross compiler for
# CALLCOST_TARGET_TRIPLET, included by the toolchain file that names the
# target. Its programs run on this machine under qemu's user-mode emulator
# CALLCOST_QEMU, which takes the target's C and C++ libraries from the
# cross compiler's folder; called directly, so no binfmt_misc registration
# is needed.
set(CMAKE_SYSTEM_NAME Linux)

set(CALLCOST_TARGET_ROOT /usr/${CALLCOST_TARGET_TRIPLET})
set(CMAKE_C_COMPILER ${CALLCOST_TARGET_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${CALLCOST_TARGET_TRIPLET}-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/${CALLCOST_QEMU} -L ${CALLCOST_TARGET_ROOT})

set(CMAKE_FIND_ROOT_PATH ${CALLCOST_TARGET_ROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
