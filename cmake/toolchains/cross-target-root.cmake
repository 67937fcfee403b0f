# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors

# What the GNU cross toolchains share: the target named by
# CALLCOST_TARGET_TRIPLET and CALLCOST_TARGET_PROCESSOR, given to the checks
# of configure too (they are projects of their own), and the target's
# headers, libraries and packages taken only from its folder /usr/TRIPLET,
# the programs that build it from this machine.
set(CMAKE_SYSTEM_PROCESSOR ${CALLCOST_TARGET_PROCESSOR})
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CALLCOST_TARGET_TRIPLET CALLCOST_TARGET_PROCESSOR)

set(CALLCOST_TARGET_ROOT /usr/${CALLCOST_TARGET_TRIPLET})
set(CMAKE_FIND_ROOT_PATH ${CALLCOST_TARGET_ROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
