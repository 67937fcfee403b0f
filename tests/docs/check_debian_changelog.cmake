# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors

cmake_policy(VERSION 3.25)

# Stops unless the newest entry of the Debian changelog is VERSION with a
# Debian revision, VERSION-N, signed on DATE: the packages are built at the project's version and dated by its
# release day (dpkg-buildpackage takes SOURCE_DATE_EPOCH from that line).
# Usage: cmake -DCHANGELOG=debian/changelog -DVERSION=... -DDATE=YYYY-MM-DD -P check_debian_changelog.cmake
file(STRINGS ${CHANGELOG} lines)
list(GET lines 0 first)
if(NOT first MATCHES "^callcost \\(([^)]+)\\) [a-z-]+; urgency=[a-z]+$")
  message(FATAL_ERROR "${CHANGELOG} begins with \"${first}\", not \"callcost (VERSION) DISTRIBUTION; urgency=...\"")
endif()
set(packaged "${CMAKE_MATCH_1}")
if(NOT packaged MATCHES "^(.+)-[0-9]+$" OR NOT CMAKE_MATCH_1 STREQUAL VERSION)
  message(FATAL_ERROR "${CHANGELOG}'s newest entry is ${first}; the project is ${VERSION}, packaged as ${VERSION}-N")
endif()
foreach(line IN LISTS lines)
  if(line MATCHES "^ -- .+ <.+>  (.+)$")
    set(signed "${CMAKE_MATCH_1}")
    break()
  endif()
endforeach()
if(NOT DEFINED signed)
  message(FATAL_ERROR "${CHANGELOG}'s newest entry has no trailer line \" -- NAME <ADDRESS>  DATE\"")
endif()
execute_process(COMMAND date --utc --date "${signed}" +%F
  OUTPUT_VARIABLE day OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT day STREQUAL DATE)
  message(FATAL_ERROR "${CHANGELOG}'s newest entry is signed \"${signed}\"; the release day is ${DATE}")
endif()
