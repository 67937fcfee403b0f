# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors

# 64-bit Windows with Debian's mingw-w64 cross compiler, posix thread model
# (g++-mingw-w64-x86-64-posix). The C and C++ runtimes are linked in
# statically, so the programs need no DLL beside them. They run on this
# machine under wine; WINEPREFIX comes from the environment.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(CALLCOST_TARGET_ROOT /usr/x86_64-w64-mingw32)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
# Debian installs the launcher in wine's own folder, not on PATH.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/env WINEDEBUG=-all /usr/lib/wine/wine64)

set(CMAKE_FIND_ROOT_PATH ${CALLCOST_TARGET_ROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
