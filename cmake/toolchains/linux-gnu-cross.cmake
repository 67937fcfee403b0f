# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors

# Linux on another processor with Debian's GNU cross compiler for
# CALLCOST_TARGET_TRIPLET (processor CALLCOST_TARGET_PROCESSOR); the presets
# of CMakePresets.json name them for each target. Its programs run on this
# machine under qemu's user-mode emulator CALLCOST_QEMU, which takes the
# target's C and C++ libraries from the cross compiler's folder; called
# directly, so no binfmt_misc registration is needed. The library path keeps
# the target's loader from taking the host's own libraries for the same
# processor (libc6:i386, which Wine brings), of another build: with those,
# the first thread a 32-bit program starts never runs. The emulator is
# cached for the scripts that run the programs too.
set(CMAKE_SYSTEM_NAME Linux)
include(${CMAKE_CURRENT_LIST_DIR}/cross-target-root.cmake)
# The checks of configure are projects of their own: they get the emulator too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CALLCOST_QEMU)

set(CMAKE_C_COMPILER ${CALLCOST_TARGET_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${CALLCOST_TARGET_TRIPLET}-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR
  /usr/bin/${CALLCOST_QEMU} -L ${CALLCOST_TARGET_ROOT} -E LD_LIBRARY_PATH=${CALLCOST_TARGET_ROOT}/lib
  CACHE STRING "What runs the target's programs on this machine")
