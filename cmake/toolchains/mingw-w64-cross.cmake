# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors

# Windows with Debian's mingw-w64 cross compiler for CALLCOST_TARGET_TRIPLET
# (processor CALLCOST_TARGET_PROCESSOR), posix thread model; the presets of
# CMakePresets.json name them for each target. The C and C++ runtimes are
# linked in statically, so the programs need no DLL beside them. They run on
# this machine under wine's launcher CALLCOST_WINE; WINEPREFIX comes from
# the environment. The emulator is cached for the scripts that run the
# programs too.
set(CMAKE_SYSTEM_NAME Windows)
include(${CMAKE_CURRENT_LIST_DIR}/cross-target-root.cmake)
# The checks of configure are projects of their own: they get the emulator too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CALLCOST_WINE)

set(CMAKE_C_COMPILER ${CALLCOST_TARGET_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${CALLCOST_TARGET_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${CALLCOST_TARGET_TRIPLET}-windres)
# No link time in the programs' headers, so that the same sources give the
# same programs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp")
# Debian installs the launchers in wine's own folder, not on PATH.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/env WINEDEBUG=-all /usr/lib/wine/${CALLCOST_WINE}
  CACHE STRING "What runs the target's programs on this machine")
