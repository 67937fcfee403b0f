# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors

cmake_policy(VERSION 3.25)

# Configures the sources in fresh folders with one prerequisite taken
# away at a time and stops unless configure fails naming what to install
# on Debian, Fedora and Arch Linux.
# Usage: cmake -DSOURCE_DIR=... -DWORK_DIR=... -DGENERATOR=... -DCXX=... -P check_missing_prerequisites.cmake

# Each case: its name, the option that takes the prerequisite away, and
# what configure must say, words apart by commas.
set(cases
  "no Qt 6|-DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON|qt6-base-dev,qt6-qtbase-devel,qt6-base,-DCALLCOST_WINDOW=OFF"
  "no C++20 library|-DCMAKE_CXX_FLAGS=-nostdinc++|C++20 compiler,gcc-c++,GCC 11")
set(failures "")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 option)
  list(GET fields 2 expected)
  string(REPLACE "," ";" expected "${expected}")
  string(MAKE_C_IDENTIFIER "${name}" folder)
  file(REMOVE_RECURSE ${WORK_DIR}/${folder})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/${folder} -G ${GENERATOR}
      -DCMAKE_CXX_COMPILER=${CXX} -DBUILD_TESTING=OFF ${option}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  file(REMOVE_RECURSE ${WORK_DIR}/${folder})
  # CMake wraps its messages' lines; the words are compared unwrapped.
  string(REGEX REPLACE "[ \n]+" " " said "${errors}")
  if(status EQUAL 0)
    list(APPEND failures "${name}: configure succeeded")
    continue()
  endif()
  foreach(word IN LISTS expected)
    string(FIND "${said}" "${word}" at)
    if(at EQUAL -1)
      list(APPEND failures "${name}: configure did not say \"${word}\":\n${errors}")
    endif()
  endforeach()
endforeach()
if(failures)
  list(JOIN failures "\n" failures)
  message(FATAL_ERROR "${failures}")
endif()
