# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors

cmake_policy(VERSION 3.25)

# Stops unless debian/ names the project's addresses as the build's cache
# variables give them, and none that is not given: Homepage: and the watch
# file's line the home page, Vcs-Git: and Vcs-Browser: and the upstream
# metadata's Repository and Repository-Browse the repository, and the
# metadata's Bug-Database the bug tracker.
# Usage: cmake -DDEBIAN=debian -DHOMEPAGE=... -DBUG_TRACKER=... -DREPOSITORY=... -P check_addresses.cmake

# The value of FIELD in the lines of FILE, "FIELD: VALUE"; empty if none.
function(field_value variable file field)
  file(STRINGS ${file} lines REGEX "^${field}:")
  string(REGEX REPLACE "^${field}: *" "" value "${lines}")
  set(${variable} "${value}" PARENT_SCOPE)
endfunction()

set(failures "")
function(expect file field expected)
  field_value(given ${file} ${field})
  if(NOT given STREQUAL expected)
    set(failures "${failures}\n  ${file}: ${field}: \"${given}\", expected \"${expected}\"" PARENT_SCOPE)
  endif()
endfunction()

set(browser "${REPOSITORY}")
string(REGEX REPLACE "\\.git$" "" browser "${browser}")
expect(${DEBIAN}/control Homepage "${HOMEPAGE}")
expect(${DEBIAN}/control Vcs-Git "${REPOSITORY}")
expect(${DEBIAN}/control Vcs-Browser "${browser}")
expect(${DEBIAN}/upstream/metadata Repository "${REPOSITORY}")
expect(${DEBIAN}/upstream/metadata Repository-Browse "${browser}")
expect(${DEBIAN}/upstream/metadata Bug-Database "${BUG_TRACKER}")

# uscan reads the lines that are not comments: none while there is no home
# page, and then one below it.
file(STRINGS ${DEBIAN}/watch watch REGEX "^[ \t]*[^# \t]")
list(FILTER watch EXCLUDE REGEX "^version=")
if("${HOMEPAGE}" STREQUAL "")
  if(watch)
    string(APPEND failures "\n  ${DEBIAN}/watch looks for releases with no home page given: ${watch}")
  endif()
else()
  string(STRIP "${watch}" address)
  string(REGEX REPLACE "^opts=[^ \t]+[ \t]+" "" address "${address}")
  string(FIND "${address}" "${HOMEPAGE}/" at)
  if(NOT at EQUAL 0)
    string(APPEND failures "\n  ${DEBIAN}/watch does not look for releases under ${HOMEPAGE}/: \"${watch}\"")
  endif()
endif()

if(failures)
  message(FATAL_ERROR "debian/ and the project's addresses differ:${failures}")
endif()
