# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors

# Stops unless every path that the README's "Where things are" names
# exists, and every name it places in a file, written "`Name` in `path`",
# "`Name` (`path`" or "`path` (`Name`", stands in that file.
# Usage: cmake -DREADME=... -DSOURCE_DIR=... -P check_readme_map.cmake
cmake_minimum_required(VERSION 3.25)

file(READ ${README} readme)
string(FIND "${readme}" "\n## Where things are\n" begin)
if(begin EQUAL -1)
  message(FATAL_ERROR "${README} has no section \"Where things are\"")
endif()
math(EXPR begin "${begin} + 1")
string(SUBSTRING "${readme}" ${begin} -1 map)
string(FIND "${map}" "\n## " stop)
string(SUBSTRING "${map}" 0 ${stop} map)

set(missing)
string(REGEX MATCHALL "`[a-z]+/[A-Za-z0-9_./-]*`" paths "${map}")
if(NOT paths)
  message(FATAL_ERROR "the section \"Where things are\" of ${README} names no path")
endif()
foreach(quoted IN LISTS paths)
  string(REPLACE "`" "" path "${quoted}")
  if(NOT EXISTS ${SOURCE_DIR}/${path})
    list(APPEND missing "${path} does not exist")
  endif()
endforeach()

# The name before the file, or the file before the name.
set(name_pattern "`([A-Za-z0-9_:]+)`")
set(path_pattern "`([a-z]+/[A-Za-z0-9_./-]*)`")
foreach(pattern "${name_pattern} in ${path_pattern}" "${name_pattern} \\(${path_pattern}"
        "${path_pattern} \\(${name_pattern}")
  string(REGEX MATCHALL "${pattern}" placed "${map}")
  foreach(entry IN LISTS placed)
    string(REGEX REPLACE "${pattern}" "\\1" first "${entry}")
    string(REGEX REPLACE "${pattern}" "\\2" second "${entry}")
    if(first MATCHES "/")
      set(path ${first})
      set(name ${second})
    else()
      set(path ${second})
      set(name ${first})
    endif()
    string(REGEX REPLACE ".*::" "" name "${name}")
    if(EXISTS ${SOURCE_DIR}/${path})
      file(READ ${SOURCE_DIR}/${path} content)
      string(FIND "${content}" "${name}" at)
      if(at EQUAL -1)
        list(APPEND missing "${name} is not in ${path}")
      endif()
    endif()
  endforeach()
endforeach()
if(missing)
  list(JOIN missing "\n  " lines)
  message(FATAL_ERROR "the section \"Where things are\" of ${README} is wrong:\n  ${lines}")
endif()
