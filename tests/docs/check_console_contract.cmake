# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors

# Stops unless every option and every exit status that `callcost-cli --help`
# lists is also described in the manual page (its OPTIONS and EXIT STATUS)
# and in the README's section on the console companion. --help is the list,
# made from the parser's own table of options (cli/options.h), so that what
# is read is shown; the other two say more about each entry, in their own
# words.
# Usage: cmake -DCLI=... -DMAN_PAGE=... -DREADME=... -P check_console_contract.cmake
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${CLI} --help RESULT_VARIABLE status OUTPUT_VARIABLE help ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${CLI} --help exited with ${status}: ${errors}")
endif()

# The section of `text` that begins after `start` and ends before `end`
# (or at the end of the text).
function(section text start end result)
  string(FIND "${text}" "${start}" begin)
  if(begin EQUAL -1)
    message(FATAL_ERROR "no \"${start}\" found")
  endif()
  string(LENGTH "${start}" length)
  math(EXPR begin "${begin} + ${length}")
  string(SUBSTRING "${text}" ${begin} -1 rest)
  string(FIND "${rest}" "${end}" stop)
  string(SUBSTRING "${rest}" 0 ${stop} part)
  set(${result} "${part}" PARENT_SCOPE)
endfunction()

# The first words of the lines of `text` that match `pattern`, whose first
# group is the word.
function(first_words text pattern result)
  string(REGEX MATCHALL "${pattern}" lines "${text}")
  set(words)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "${pattern}" "\\1" word "${line}")
    list(APPEND words "${word}")
  endforeach()
  set(${result} ${words} PARENT_SCOPE)
endfunction()

# --help: an option's line begins with two spaces and the option; an exit
# status's line, after "Exit status:", with two spaces and the number.
first_words("${help}" "\n  (--[a-z-]*)" help_options)
section("${help}" "\nExit status:\n" "\n\n" help_exit)
first_words("\n${help_exit}" "\n  ([0-9]+)  " help_statuses)
if(NOT help_options OR NOT help_statuses)
  message(FATAL_ERROR "no options or no exit statuses read from ${CLI} --help:\n${help}")
endif()

# The manual page: each entry is the tag of a .TP or .TQ paragraph, whose
# first word is the option (\% and \- written as what they print).
file(READ ${MAN_PAGE} man)
string(REPLACE "\\%" "" man "${man}")
string(REPLACE "\\-" "-" man "${man}")
section("${man}" "\n.SH OPTIONS\n" "\n.SH " man_options_section)
section("${man}" "\n.SH EXIT STATUS\n" "\n.SH " man_exit_section)
first_words("\n${man_options_section}" "\n\\.T[PQ]\n\\.B[IR]? (--[a-z-]*)" man_options)
first_words("\n${man_exit_section}" "\n\\.TP\n\\.B ([0-9]+)\n" man_statuses)

# The README: an option is written in backticks, alone or followed by its
# argument; the exit statuses are numbers in the paragraph "Exit status".
file(READ ${README} readme)
section("${readme}" "\n## The console companion\n" "\n## " console)
section("${console}" "\n- Exit status" "\n- " readme_exit)

set(missing)
foreach(option IN LISTS help_options)
  if(NOT option IN_LIST man_options)
    list(APPEND missing "option ${option} in the OPTIONS of ${MAN_PAGE}")
  endif()
  set(found FALSE)
  foreach(after "`" " " "[" "=")
    string(FIND "${console}" "`${option}${after}" at)
    if(NOT at EQUAL -1)
      set(found TRUE)
    endif()
  endforeach()
  if(NOT found)
    list(APPEND missing "option ${option} in the section \"The console companion\" of ${README}")
  endif()
endforeach()
foreach(status IN LISTS help_statuses)
  if(NOT status IN_LIST man_statuses)
    list(APPEND missing "exit status ${status} in the EXIT STATUS of ${MAN_PAGE}")
  endif()
  if(NOT readme_exit MATCHES "[^0-9]${status}[^0-9.,]")
    list(APPEND missing "exit status ${status} in the paragraph \"Exit status\" of ${README}")
  endif()
endforeach()
if(missing)
  list(JOIN missing "\n  " lines)
  message(FATAL_ERROR "${CLI} --help lists what is not described:\n  ${lines}")
endif()
