# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors

cmake_policy(VERSION 3.25)

# Stops unless debian/rules configures with the options of the preset
# "package", no more and no fewer, but for Debian's own below: the build
# type None, under which only dpkg-buildflags' flags are given (noopt
# among them), and the unit tests unless nocheck. The install prefix is
# debhelper's.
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
set(debian_values CMAKE_BUILD_TYPE=None "BUILD_TESTING=$(testing)")
set(expected "")
foreach(value IN LISTS debian_values)
  list(APPEND expected "-D${value}")
  string(REGEX REPLACE "=.*" "" variable "${value}")
  list(APPEND debian_variables ${variable})
endforeach()
string(JSON count LENGTH "${variables}")
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
  string(JSON variable MEMBER "${variables}" ${index})
  string(JSON value GET "${variables}" ${variable})
  if(NOT variable STREQUAL "CMAKE_INSTALL_PREFIX" AND NOT variable IN_LIST debian_variables)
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
  message(FATAL_ERROR "${RULES} configures with \"${given}\"; the preset \"package\" with Debian's values is \"${expected}\"")
endif()
