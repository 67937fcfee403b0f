# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors

# The design of a form, generated from its description (.ui) on the build
# host, so that every window built from it, Qt's, the Win32 one and the
# page, stands as designed, in native and cross builds alike.
set(CALLCOST_FORM_DESIGN_GENERATOR ${CMAKE_CURRENT_LIST_DIR}/generate_form_design.cmake)

# callcost_add_form_design(<target> <ui-file>): an INTERFACE library whose
# <form>_design.h (the control table) is made in the build tree at the
# description's own path from the source root, so that it is included as
# "ui/tform1_design.h" from the build root; beside it
# <form>_design.json with the same fields. The target's property
# CALLCOST_FORM_DESIGN_JSON names that file, CALLCOST_FORM_DESIGN_UI the
# description. Both are made anew when the description or the generator
# changes.
function(callcost_add_form_design target ui_file)
  get_filename_component(ui_file ${ui_file} ABSOLUTE)
  get_filename_component(form ${ui_file} NAME_WE)
  get_filename_component(ui_dir ${ui_file} DIRECTORY)
  file(RELATIVE_PATH ui_folder ${PROJECT_SOURCE_DIR} ${ui_dir})
  set(dir ${PROJECT_BINARY_DIR}/${ui_folder})
  set(header ${dir}/${form}_design.h)
  set(json ${dir}/${form}_design.json)
  add_custom_command(
    OUTPUT ${header} ${json}
    COMMAND ${CMAKE_COMMAND} -DUI=${ui_file} -DHEADER=${header} -DJSON=${json}
      -P ${CALLCOST_FORM_DESIGN_GENERATOR}
    DEPENDS ${ui_file} ${CALLCOST_FORM_DESIGN_GENERATOR}
    COMMENT "Generating the design of ${form} from its description"
    VERBATIM)
  add_custom_target(${target}_generated ALL DEPENDS ${header} ${json})
  add_library(${target} INTERFACE)
  add_dependencies(${target} ${target}_generated)
  set_target_properties(${target} PROPERTIES
    CALLCOST_FORM_DESIGN_UI ${ui_file}
    CALLCOST_FORM_DESIGN_JSON ${json})
endfunction()
