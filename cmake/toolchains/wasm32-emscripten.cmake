# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors

# WebAssembly with Debian's emscripten (3.1.6, with libc++ 13); the programs
# run under node. long double is IEEE quadruple precision, so the software
# extended type computes.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# The calculation fails by exception; emscripten leaves exceptions off
# unless asked, and a throw then ends the program.
set(CMAKE_CXX_FLAGS_INIT -fexceptions)
# Standard input and output go through node's own files (NODERAWFS): the
# default terminal device decodes each 256-byte read as UTF-8 on its own and
# mangles a character split across two reads. The module is compiled
# synchronously: otherwise it is fetched by URL, which node's fetch refuses
# for a file name.
set(CMAKE_EXE_LINKER_FLAGS_INIT
  "-fexceptions -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0 -sALLOW_MEMORY_GROWTH=1")

# Linking runs emscripten's JavaScript tools, which need modules from
# Debian's node folder: Debian's node searches it, other builds of node
# need to be told.
set(ENV{NODE_PATH} /usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

# Emscripten's platform file leaves out the /usr prefix that the other
# targets search (each in its own folder, or on the host where asked):
# with it, the tests find the host's header-only Boost as theirs do.
list(APPEND CMAKE_SYSTEM_PREFIX_PATH /usr)
