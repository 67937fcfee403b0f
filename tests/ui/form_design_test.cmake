# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors

# A changed caption and a changed coordinate in a copy of the form
# description reach every window: the C++ control table (compiled here
# with the build's compiler and the project's warnings as errors), its
# JSON twin, and the page's HTML and CSS. Descriptions the generator
# cannot read faithfully are refused.
# Usage: cmake -DUI=... -DGENERATOR=... -DPAGE_TEMPLATE=... -DCXX=... -DWORK=... -P form_design_test.cmake
cmake_minimum_required(VERSION 3.25)

set(failures "")
macro(failed message)
  list(APPEND failures "${message}")
endmacro()

# The block of the widget named so, from its tag to its end.
function(widget_span description name start_out length_out)
  string(FIND "${description}" "name=\"${name}\">" start)
  if(start EQUAL -1)
    message(FATAL_ERROR "${UI} has no widget ${name}")
  endif()
  string(SUBSTRING "${description}" ${start} -1 rest)
  string(FIND "${rest}" "</widget>" length)
  set(${start_out} ${start} PARENT_SCOPE)
  set(${length_out} ${length} PARENT_SCOPE)
endfunction()

# The description with the first match of pattern inside widget <name>
# replaced.
function(replace_in_widget description name pattern replacement out)
  widget_span("${description}" ${name} start length)
  string(SUBSTRING "${description}" 0 ${start} before)
  string(SUBSTRING "${description}" ${start} ${length} widget)
  math(EXPR after "${start} + ${length}")
  string(SUBSTRING "${description}" ${after} -1 rest)
  if(NOT widget MATCHES "${pattern}")
    message(FATAL_ERROR "no ${pattern} in ${name} of ${UI}")
  endif()
  string(REPLACE "${CMAKE_MATCH_0}" "${replacement}" widget "${widget}")
  set(${out} "${before}${widget}${rest}" PARENT_SCOPE)
endfunction()

function(generate ui dir result_out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DUI=${ui} -DHEADER=${dir}/tform1_design.h -DJSON=${dir}/tform1_design.json
      -DCSS=${dir}/tform1.css -DPAGE_TEMPLATE=${PAGE_TEMPLATE} -DPAGE=${dir}/index.html -P ${GENERATOR}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(${result_out} ${result} PARENT_SCOPE)
  set(generated_output "${output}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/changed)
file(READ ${UI} description)

# The button's new caption needs escaping everywhere: a Cyrillic letter
# before a hex digit, markup, quotes, a backslash and a semicolon.
set(caption "Посчитать7 «Б» <b> & \"x\"\\; ok")
set(caption_in_xml "Посчитать7 «Б» &lt;b&gt; &amp; &quot;x&quot;\\; ok")
replace_in_widget("${description}" Button1 "<string>[^<]*</string>|<string/>" "<string>${caption_in_xml}</string>"
  changed)
# Edit1 moved far to the right, so that it makes the form's extent.
widget_span("${description}" Edit1 start length)
string(SUBSTRING "${description}" ${start} ${length} edit1)
string(REGEX MATCH "<x>([0-9]+)</x>" x "${edit1}")
set(old_left ${CMAKE_MATCH_1})
string(REGEX MATCH "<width>([0-9]+)</width>" width "${edit1}")
set(edit1_width ${CMAKE_MATCH_1})
math(EXPR new_left "${old_left} + 1000")
math(EXPR new_right "${new_left} + ${edit1_width}")
replace_in_widget("${changed}" Edit1 "<x>[0-9]+</x>" "<x>${new_left}</x>" changed)
file(WRITE ${WORK}/changed/tform1.ui "${changed}")

generate(${WORK}/changed/tform1.ui ${WORK}/changed result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the generator failed on the changed description:\n${generated_output}")
endif()

# The control table, compiled: its values are the changed ones.
string(REPLACE "\\" "\\\\" caption_in_cpp "${caption}")
string(REPLACE "\"" "\\\"" caption_in_cpp "${caption_in_cpp}")
file(WRITE ${WORK}/changed/check.cpp "\
#include \"tform1_design.h\"

#include <string_view>

using namespace callcost::design;

constexpr const ControlDesign& Control(std::string_view name)
{
    for (const ControlDesign& control : kTForm1Design.controls) {
        if (control.name == name) {
            return control;
        }
    }
    return kTForm1Design.controls[0];
}

static_assert(Control(\"Button1\").name == \"Button1\");
static_assert(Control(\"Button1\").text == \"${caption_in_cpp}\");
static_assert(Control(\"Edit1\").name == \"Edit1\");
static_assert(Control(\"Edit1\").bounds.left == ${new_left});
")
execute_process(
  COMMAND ${CXX} -std=c++20 -fsyntax-only -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow -Werror
    -I ${WORK}/changed ${WORK}/changed/check.cpp
  RESULT_VARIABLE compiled OUTPUT_VARIABLE compiler_output ERROR_VARIABLE compiler_output)
if(NOT compiled EQUAL 0)
  failed("the control table does not hold the changed design:\n${compiler_output}")
endif()

# The JSON, read back.
file(READ ${WORK}/changed/tform1_design.json json)
string(JSON count LENGTH "${json}" controls)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON name GET "${json}" controls ${i} name)
  if(name STREQUAL "Button1")
    string(JSON text GET "${json}" controls ${i} text)
    if(NOT text STREQUAL caption)
      failed("the JSON gives Button1 the caption ${text}")
    endif()
  elseif(name STREQUAL "Edit1")
    string(JSON left GET "${json}" controls ${i} bounds left)
    if(NOT left EQUAL new_left)
      failed("the JSON puts Edit1 at ${left}")
    endif()
  endif()
endforeach()

# The page: the caption as text, never markup, and the new place and extent.
file(READ ${WORK}/changed/index.html page)
set(caption_in_html "Посчитать7 «Б» &lt;b&gt; &amp; &quot;x&quot;\\; ok")
string(FIND "${page}" ">${caption_in_html}</button>" at)
if(at EQUAL -1)
  failed("the page does not show the changed caption as text")
endif()
string(FIND "${page}" "<b>" at)
if(NOT at EQUAL -1)
  failed("the caption's markup reached the page")
endif()
file(READ ${WORK}/changed/tform1.css css)
string(FIND "${css}" "#Edit1 { left: ${new_left}px;" at)
if(at EQUAL -1)
  failed("the page's CSS does not put Edit1 at ${new_left}")
endif()
string(FIND "${css}" "min-width: ${new_right}px;" at)
if(at EQUAL -1)
  failed("the page's extent does not reach Edit1's right edge ${new_right}")
endif()

# Descriptions that would not come out as written are refused, and
# nothing is written for them.
set(case 0)
function(expect_refused what pattern replacement)
  string(REPLACE "${pattern}" "${replacement}" broken "${description}")
  if(broken STREQUAL description)
    message(FATAL_ERROR "no ${pattern} in ${UI} to make ${what} of")
  endif()
  math(EXPR case "${case} + 1")
  set(case ${case} PARENT_SCOPE)
  set(dir ${WORK}/refused${case})
  file(MAKE_DIRECTORY ${dir})
  file(WRITE ${dir}/tform1.ui "${broken}")
  generate(${dir}/tform1.ui ${dir} result)
  if(result EQUAL 0)
    failed("the generator accepted ${what}")
  endif()
  if(EXISTS ${dir}/tform1_design.h)
    failed("the generator wrote a header for ${what}")
  endif()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()
expect_refused("a tab stop that is no control" "</tabstops>" "<tabstop>Edit9</tabstop></tabstops>")
expect_refused("a control of another class" "class=\"TEdit\" name=\"Edit2\"" "class=\"QComboBox\" name=\"Edit2\"")
expect_refused("a character reference" "<family>" "<family>&#77;")
expect_refused("a name that is no identifier" "name=\"Edit2\"" "name=\"Edit 2\"")
expect_refused("two controls of one name" "name=\"Edit2\"" "name=\"Edit1\"")

if(failures)
  list(JOIN failures "\n  " lines)
  message(FATAL_ERROR "the form's design did not follow its description:\n  ${lines}")
endif()
