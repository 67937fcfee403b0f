# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors

cmake_policy(VERSION 3.25)

# Stops unless the Debian copyright file names the copyright line of
# LICENSE and carries its permission notice word for word.
# Usage: cmake -DCOPYRIGHT=debian/copyright -DLICENSE=LICENSE -P check_copyright.cmake
file(READ ${LICENSE} licence)
if(NOT licence MATCHES "\nCopyright ([^\n]+)\n")
  message(FATAL_ERROR "${LICENSE} has no copyright line")
endif()
set(holder "${CMAKE_MATCH_1}")
string(FIND "${licence}" "Permission is hereby granted" notice_start)
string(SUBSTRING "${licence}" ${notice_start} -1 notice)
string(STRIP "${notice}" notice)

file(READ ${COPYRIGHT} copyright)
if(NOT copyright MATCHES "\nCopyright: ${holder}\n")
  message(FATAL_ERROR "${COPYRIGHT} does not name \"Copyright: ${holder}\"")
endif()
# The licence text of a stanza: its continuation lines, "." for a blank line.
if(NOT copyright MATCHES "\nLicense: Expat\n(( [^\n]*\n?)+)")
  message(FATAL_ERROR "${COPYRIGHT} has no paragraph \"License: Expat\" with its text")
endif()
string(REGEX REPLACE "(^|\n) \\.(\n|$)" "\\1\\2" text "${CMAKE_MATCH_1}")
string(REGEX REPLACE "(^|\n) " "\\1" text "${text}")
string(STRIP "${text}" text)
if(NOT text STREQUAL notice)
  message(FATAL_ERROR "The licence text of ${COPYRIGHT} differs from the notice in ${LICENSE}")
endif()
