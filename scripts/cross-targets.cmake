# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors
# Lists the cross targets, one a line: PRESET EXTENDED-TYPE CI-ROLE PACKAGE...
# Each is a configure preset of CMakePresets.json whose vendor field
# "callcost" holds "cross": the extended type configure must choose for it,
# what CI does with it (tested: its tests run under the emulator; answers:
# its callcost-cli answers the generated lines; configured: its configure
# report is checked) and the Debian packages it needs.
# Usage: cmake -P scripts/cross-targets.cmake
file(READ ${CMAKE_CURRENT_LIST_DIR}/../CMakePresets.json presets)
string(JSON count LENGTH "${presets}" configurePresets)
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
  string(JSON cross ERROR_VARIABLE not_cross GET "${presets}" configurePresets ${index} vendor callcost cross)
  if(not_cross)
    continue()
  endif()
  string(JSON name GET "${presets}" configurePresets ${index} name)
  string(JSON extended GET "${cross}" extendedType)
  string(JSON ci GET "${cross}" ci)
  string(JSON package_count LENGTH "${cross}" packages)
  set(line "${name} ${extended} ${ci}")
  math(EXPR last_package "${package_count} - 1")
  foreach(package_index RANGE ${last_package})
    string(JSON package GET "${cross}" packages ${package_index})
    string(APPEND line " ${package}")
  endforeach()
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${line}")
endforeach()
