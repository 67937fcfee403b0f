# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors

cmake_policy(VERSION 3.25)

# Stops unless debian/rules configures with the options of the preset
# "package", no more and no fewer; its install prefix is debhelper's.
# Usage: cmake -DPRESETS=CMakePresets.json -DRULES=debian/rules -P check_configure_options.cmake
file(READ ${PRESETS} presets)
string(JSON count LENGTH "${presets}" configurePresets)
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
  string(JSON name GET "${presets}" configurePresets ${index} name)
  if(name STREQUAL "package")
    string(JSON variables GET "${presets}" configurePresets ${index} cacheVariables)
  endif()
endforeach()
if(NOT DEFINED variables)
  message(FATAL_ERROR "${PRESETS} has no configure preset \"package\"")
endif()
set(expected "")
string(JSON count LENGTH "${variables}")
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
  string(JSON variable MEMBER "${variables}" ${index})
  string(JSON value GET "${variables}" ${variable})
  if(NOT variable STREQUAL "CMAKE_INSTALL_PREFIX")
    list(APPEND expected "-D${variable}=${value}")
  endif()
endforeach()

file(STRINGS ${RULES} configure REGEX "^\tdh_auto_configure -- ")
if(NOT configure)
  message(FATAL_ERROR "${RULES} has no line \"dh_auto_configure -- OPTIONS\"")
endif()
string(REGEX REPLACE "^\tdh_auto_configure -- " "" given "${configure}")
separate_arguments(given UNIX_COMMAND "${given}")
list(SORT expected)
list(SORT given)
if(NOT given STREQUAL expected)
  list(JOIN given " " given)
  list(JOIN expected " " expected)
  message(FATAL_ERROR "${RULES} configures with \"${given}\"; the preset \"package\" has \"${expected}\"")
endif()
