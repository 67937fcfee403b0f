# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors

# Windows with Debian's mingw-w64 cross compiler for CALLCOST_TARGET_TRIPLET,
# posix thread model, included by the toolchain file that names the target.
# The C and C++ runtimes are linked in statically, so the programs need no
# DLL beside them. They run on this machine under wine's launcher
# CALLCOST_WINE; WINEPREFIX comes from the environment.
set(CMAKE_SYSTEM_NAME Windows)

set(CALLCOST_TARGET_ROOT /usr/${CALLCOST_TARGET_TRIPLET})
set(CMAKE_C_COMPILER ${CALLCOST_TARGET_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${CALLCOST_TARGET_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${CALLCOST_TARGET_TRIPLET}-windres)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
# Debian installs the launchers in wine's own folder, not on PATH.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/env WINEDEBUG=-all /usr/lib/wine/${CALLCOST_WINE})

set(CMAKE_FIND_ROOT_PATH ${CALLCOST_TARGET_ROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
