# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors

# Reads a form description (.ui) and writes the form's design for every
# window built from it. Run with cmake -P on the build host:
#   -DUI=<form>.ui              the description (required)
#   -DHEADER=<form>_design.h    the control table for C++
#   -DJSON=<form>_design.json   the same for scripts and the page's tests
#   -DCSS=<form>.css            the page: the form's extent and the places
#   -DPAGE_TEMPLATE=<in> -DPAGE=<out>
#                               the page: <in> with @FORM_CAPTION@ and
#                               @FORM_CONTROLS@ replaced by the caption and
#                               the controls as HTML
# Each output is written only when given.
#
# The description is read as Qt Designer writes it: one form widget whose
# children are the controls, each with its properties, then <tabstops>.

cmake_minimum_required(VERSION 3.25)

function(fail message)
  message(FATAL_ERROR "${UI}: ${message}")
endfunction()

# --- Reading the description -------------------------------------------------

# Where <closing> first stands in the text; a text without it is refused,
# naming what was left open.
function(find_closing text closing what out)
  string(FIND "${text}" "${closing}" at)
  if(at EQUAL -1)
    fail("${what} is not closed")
  endif()
  set(${out} ${at} PARENT_SCOPE)
endfunction()

function(strip_comments text out)
  while(TRUE)
    string(FIND "${text}" "<!--" start)
    if(start EQUAL -1)
      break()
    endif()
    string(SUBSTRING "${text}" ${start} -1 rest)
    find_closing("${rest}" "-->" "a comment" length)
    string(SUBSTRING "${text}" 0 ${start} before)
    math(EXPR after "${length} + 3")
    string(SUBSTRING "${rest}" ${after} -1 rest)
    set(text "${before}${rest}")
  endwhile()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The character data of an element, its entities replaced.
function(xml_unescape text out)
  if(text MATCHES "&#")
    fail("character references are not read; write the character itself")
  endif()
  string(REPLACE "&lt;" "<" text "${text}")
  string(REPLACE "&gt;" ">" text "${text}")
  string(REPLACE "&quot;" "\"" text "${text}")
  string(REPLACE "&apos;" "'" text "${text}")
  string(REPLACE "&amp;" "&" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The block of the property <name> in a widget's block, empty when absent.
function(property_block widget name out)
  string(FIND "${widget}" "<property name=\"${name}\">" start)
  if(start EQUAL -1)
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  string(SUBSTRING "${widget}" ${start} -1 block)
  find_closing("${block}" "</property>" "the property ${name}" end)
  string(SUBSTRING "${block}" 0 ${end} block)
  set(${out} "${block}" PARENT_SCOPE)
endfunction()

# The text of the first <element> in a block; <element/> is the empty text.
function(element_text block element out)
  if(block MATCHES "<${element}( [^>]*)?/>")
    set(text "")
  elseif(block MATCHES "<${element}( [^>]*)?>([^<]*)</${element}>")
    xml_unescape("${CMAKE_MATCH_2}" text)
  else()
    fail("no <${element}> in ${block}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(read_number block element out)
  element_text("${block}" ${element} number)
  string(STRIP "${number}" number)
  if(NOT number MATCHES "^-?[0-9]+$")
    fail("<${element}> is not a whole number: ${number}")
  endif()
  set(${out} ${number} PARENT_SCOPE)
endfunction()

# <prefix>_left, _top, _width, _height from a property holding a <rect>.
function(read_rect widget property prefix)
  property_block("${widget}" ${property} block)
  if(block STREQUAL "")
    fail("${prefix} has no ${property}")
  endif()
  foreach(field IN ITEMS x y width height)
    read_number("${block}" ${field} ${field})
  endforeach()
  set(${prefix}_left ${x} PARENT_SCOPE)
  set(${prefix}_top ${y} PARENT_SCOPE)
  set(${prefix}_width ${width} PARENT_SCOPE)
  set(${prefix}_height ${height} PARENT_SCOPE)
endfunction()

# A property's value of the given element, or the default when absent.
function(read_property widget property element default out)
  property_block("${widget}" ${property} block)
  if(block STREQUAL "")
    set(${out} "${default}" PARENT_SCOPE)
  else()
    element_text("${block}" ${element} value)
    set(${out} "${value}" PARENT_SCOPE)
  endif()
endfunction()

function(read_bool widget property out)
  read_property("${widget}" ${property} bool false value)
  if(value STREQUAL "true")
    set(${out} true PARENT_SCOPE)
  elseif(value STREQUAL "false")
    set(${out} false PARENT_SCOPE)
  else()
    fail("${property} is neither true nor false: ${value}")
  endif()
endfunction()

# Names become identifiers in C++, ids in the page and selectors in CSS.
function(check_name name what)
  if(NOT name MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
    fail("${what} \"${name}\" is not a plain identifier")
  endif()
endfunction()

# The class and name of the widget whose block this is.
function(read_class_and_name widget what class_out name_out)
  if(NOT widget MATCHES "^<widget class=\"([^\"]*)\" name=\"([^\"]*)\">")
    fail("${what} has no class and name")
  endif()
  check_name("${CMAKE_MATCH_2}" "${what}'s name")
  set(${class_out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  set(${name_out} "${CMAKE_MATCH_2}" PARENT_SCOPE)
endfunction()

# The number of the control named so, or -1.
function(find_control name out)
  set(found -1)
  foreach(i RANGE ${last_control})
    if(control_${i}_name STREQUAL name)
      set(found ${i})
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The form, from the variable holding its block: form_class, form_name, form_left..form_height, form_caption,
# form_font_family, form_font_points.
macro(read_form widget_variable)
  set(widget "${${widget_variable}}")
  read_class_and_name("${widget}" "the form" form_class form_name)
  check_name("${form_class}" "the form's class")
  read_rect("${widget}" outerGeometry form)
  read_property("${widget}" windowTitle string "" form_caption)
  property_block("${widget}" font font_block)
  if(font_block STREQUAL "")
    fail("the form has no font")
  endif()
  element_text("${font_block}" family form_font_family)
  read_number("${font_block}" pointsize form_font_points)
endmacro()

# One control, from the variable holding its block: control_<i>_class, _name, _kind, _left.._height, _text,
# _buddy, _selectable, _announced, _input_mode, _on_click, _focus.
macro(read_control widget_variable i)
  set(widget "${${widget_variable}}")
  read_class_and_name("${widget}" "control ${i}" class name)
  if(class STREQUAL "TLabel")
    set(kind Label)
  elseif(class STREQUAL "TEdit")
    set(kind Edit)
  elseif(class STREQUAL "TButton")
    set(kind Button)
  else()
    fail("${name} is a ${class}; the controls are TLabel, TEdit and TButton")
  endif()
  set(control_${i}_class ${class})
  set(control_${i}_name ${name})
  set(control_${i}_kind ${kind})
  read_rect("${widget}" geometry control_${i})
  read_property("${widget}" text string "" control_${i}_text)
  read_property("${widget}" buddy cstring "" control_${i}_buddy)
  read_bool("${widget}" selectable control_${i}_selectable)
  read_bool("${widget}" announced control_${i}_announced)
  # The keyboard a touch screen offers for a field: numbers with their
  # separator, or numbers first.
  read_property("${widget}" inputMethodHints set "" hints)
  if(hints MATCHES "Qt::ImhFormattedNumbersOnly")
    set(control_${i}_input_mode decimal)
  elseif(hints MATCHES "Qt::ImhDigitsOnly|Qt::ImhPreferNumbers")
    set(control_${i}_input_mode numeric)
  else()
    set(control_${i}_input_mode "")
  endif()
  # The handler is written as the form's method, &TForm1::Button1Click.
  read_property("${widget}" OnClick enum "" on_click)
  if(NOT on_click STREQUAL "")
    if(NOT on_click MATCHES "^&${form_class}::([A-Za-z_][A-Za-z0-9_]*)$")
      fail("${name}'s OnClick is not a method of ${form_class}: ${on_click}")
    endif()
    set(on_click "${CMAKE_MATCH_1}")
  endif()
  set(control_${i}_on_click "${on_click}")
  # Labels take no focus; fields and buttons do unless told otherwise.
  read_property("${widget}" focusPolicy enum "" policy)
  if(kind STREQUAL "Label" OR policy STREQUAL "Qt::NoFocus")
    set(control_${i}_focus false)
  else()
    set(control_${i}_focus true)
  endif()
endmacro()

# Splits the description into the form's own block and one per control.
macro(read_description)
  file(READ "${UI}" description)
  strip_comments("${description}" description)
  string(FIND "${description}" "<widget " form_start)
  if(form_start EQUAL -1)
    fail("no form widget")
  endif()
  string(SUBSTRING "${description}" ${form_start} -1 rest)
  string(SUBSTRING "${rest}" 1 -1 after_form_tag)
  string(FIND "${after_form_tag}" "<widget " first_child)
  if(first_child EQUAL -1)
    fail("the form has no controls")
  endif()
  math(EXPR first_child "${first_child} + 1")
  string(SUBSTRING "${rest}" 0 ${first_child} form_block)
  read_form(form_block)

  string(SUBSTRING "${rest}" ${first_child} -1 rest)
  set(control_count 0)
  while(rest MATCHES "^[ \t\r\n]*<widget ")
    find_closing("${rest}" "</widget>" "control ${control_count}" end)
    string(SUBSTRING "${rest}" 0 ${end} block)
    string(STRIP "${block}" block)
    string(SUBSTRING "${block}" 1 -1 inner)
    if(inner MATCHES "<widget ")
      fail("controls inside controls are not read")
    endif()
    read_control(block ${control_count})
    math(EXPR control_count "${control_count} + 1")
    math(EXPR end "${end} + 9")
    string(SUBSTRING "${rest}" ${end} -1 rest)
  endwhile()
  if(NOT rest MATCHES "^[ \t\r\n]*</widget>")
    fail("the form holds something other than controls")
  endif()
  math(EXPR last_control "${control_count} - 1")
  set(names "")
  foreach(i RANGE ${last_control})
    if(control_${i}_name IN_LIST names)
      fail("two controls are named ${control_${i}_name}")
    endif()
    list(APPEND names ${control_${i}_name})
  endforeach()

  # The tab order: the position in <tabstops>, -1 for what takes no focus.
  foreach(i RANGE ${last_control})
    set(control_${i}_tab_order -1)
  endforeach()
  string(REGEX MATCHALL "<tabstop>[^<]*</tabstop>" tabstops "${description}")
  set(position 0)
  foreach(tabstop IN LISTS tabstops)
    element_text("${tabstop}" tabstop stop)
    find_control("${stop}" i)
    if(i EQUAL -1)
      fail("the tab order names ${stop}, which is no control")
    endif()
    if(NOT control_${i}_focus)
      fail("${stop} is in the tab order but takes no focus")
    endif()
    if(NOT control_${i}_tab_order EQUAL -1)
      fail("${stop} is twice in the tab order")
    endif()
    set(control_${i}_tab_order ${position})
    math(EXPR position "${position} + 1")
  endforeach()
  foreach(i RANGE ${last_control})
    if(control_${i}_focus AND control_${i}_tab_order EQUAL -1)
      fail("${control_${i}_name} takes the focus but is not in the tab order")
    endif()
  endforeach()
  foreach(i RANGE ${last_control})
    set(buddy "${control_${i}_buddy}")
    if(NOT buddy STREQUAL "")
      find_control("${buddy}" j)
      if(j EQUAL -1)
        fail("${control_${i}_name}'s buddy ${buddy} is no control")
      endif()
    endif()
  endforeach()
endmacro()

# --- Writing ---------------------------------------------------------------

# A C++ string literal of the text's UTF-8 bytes: printable ASCII as it is,
# every other byte as \xHH, the literal split after an escape that a hex
# digit follows, which it would otherwise swallow.
function(cpp_literal text out)
  string(HEX "${text}" hex)
  string(LENGTH "${hex}" length)
  set(literal "\"")
  set(after_escape FALSE)
  set(at 0)
  while(at LESS length)
    string(SUBSTRING "${hex}" ${at} 2 byte)
    math(EXPR code "0x${byte}")
    if(code LESS 32 OR code GREATER 126)
      string(APPEND literal "\\x${byte}")
      set(after_escape TRUE)
    else()
      string(ASCII ${code} char)
      if(after_escape AND char MATCHES "[0-9A-Fa-f]")
        string(APPEND literal "\" \"")
      endif()
      if(char STREQUAL "\"" OR char STREQUAL "\\")
        string(APPEND literal "\\")
      endif()
      string(APPEND literal "${char}")
      set(after_escape FALSE)
    endif()
    math(EXPR at "${at} + 2")
  endwhile()
  set(${out} "${literal}\"" PARENT_SCOPE)
endfunction()

# A JSON string: the text's UTF-8 as it is, quotes, backslashes and control
# characters escaped.
function(json_string text out)
  string(HEX "${text}" hex)
  string(LENGTH "${hex}" length)
  set(json "\"")
  set(at 0)
  while(at LESS length)
    string(SUBSTRING "${hex}" ${at} 2 byte)
    math(EXPR code "0x${byte}")
    if(code LESS 32)
      string(APPEND json "\\u00${byte}")
    else()
      string(ASCII ${code} char)
      if(char STREQUAL "\"" OR char STREQUAL "\\")
        string(APPEND json "\\")
      endif()
      string(APPEND json "${char}")
    endif()
    math(EXPR at "${at} + 2")
  endwhile()
  set(${out} "${json}\"" PARENT_SCOPE)
endfunction()

# Text for HTML content and attribute values: shown as written, never markup.
function(html_text text out)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  string(REPLACE "\"" "&quot;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(write_header)
  get_filename_component(ui_name "${UI}" NAME)
  cpp_literal("${form_caption}" caption)
  cpp_literal("${form_font_family}" family)
  set(controls "")
  foreach(i RANGE ${last_control})
    cpp_literal("${control_${i}_text}" text)
    cpp_literal("${control_${i}_buddy}" buddy)
    cpp_literal("${control_${i}_on_click}" on_click)
    string(APPEND controls "        ControlDesign{\"${control_${i}_class}\", \"${control_${i}_name}\", "
      "ControlKind::${control_${i}_kind},\n"
      "                      {${control_${i}_left}, ${control_${i}_top}, "
      "${control_${i}_width}, ${control_${i}_height}},\n"
      "                      ${text}, ${control_${i}_tab_order}, ${buddy}, "
      "${control_${i}_selectable}, ${control_${i}_announced}, ${on_click}},\n")
  endforeach()
  file(WRITE "${HEADER}" "\
// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// Generated from ${ui_name} by generate_form_design.cmake; edit the form
// description, not this file.

#pragma once

#include <array>
#include <string_view>

namespace callcost::design {

enum class ControlKind { Label, Edit, Button };

struct Rect {
    int left;
    int top;
    int width;
    int height;
};

struct ControlDesign {
    std::string_view className;  // \"TLabel\", \"TEdit\", \"TButton\"
    std::string_view name;       // \"Label1\", ...
    ControlKind kind;
    Rect bounds;                 // in the client area, pixels at 96 dpi
    std::string_view text;       // UTF-8: a label's or button's caption, a field's initial text
    int tabOrder;                // 0, 1, 2 from <tabstops>; -1 when the control takes no focus
    std::string_view buddy;      // a label's field (\"Edit1\"), empty when none
    bool selectable;             // the result line's text can be selected and copied
    bool announced;              // each new caption is announced to screen readers
    std::string_view onClick;    // the form's method bound to the click (\"Button1Click\"), empty when none
};

struct FormDesign {
    std::string_view className;  // \"TForm1\"
    std::string_view name;       // \"Form1\"
    Rect outer;                  // on the screen, outer size, pixels at 96 dpi
    std::string_view caption;    // UTF-8
    std::string_view fontFamily; // \"MS Sans Serif\"
    int fontPointSize;           // 8
    std::array<ControlDesign, ${control_count}> controls;  // the children in the description's order
};

inline constexpr FormDesign k${form_class}Design{
    \"${form_class}\",
    \"${form_name}\",
    {${form_left}, ${form_top}, ${form_width}, ${form_height}},
    ${caption},
    ${family},
    ${form_font_points},
    {{
${controls}    }},
};

}  // namespace callcost::design
")
endfunction()

function(json_rect prefix out)
  set(${out} "{\"left\": ${${prefix}_left}, \"top\": ${${prefix}_top}, \"width\": ${${prefix}_width}, \
\"height\": ${${prefix}_height}}" PARENT_SCOPE)
endfunction()

function(write_json)
  json_string("${form_caption}" caption)
  json_string("${form_font_family}" family)
  json_rect(form outer)
  set(controls "")
  foreach(i RANGE ${last_control})
    json_rect(control_${i} bounds)
    json_string("${control_${i}_text}" text)
    json_string("${control_${i}_buddy}" buddy)
    json_string("${control_${i}_on_click}" on_click)
    if(i GREATER 0)
      string(APPEND controls ",\n")
    endif()
    string(APPEND controls "    {\"className\": \"${control_${i}_class}\", \"name\": \"${control_${i}_name}\", "
      "\"kind\": \"${control_${i}_kind}\", \"bounds\": ${bounds}, \"text\": ${text}, "
      "\"tabOrder\": ${control_${i}_tab_order}, \"buddy\": ${buddy}, \"selectable\": ${control_${i}_selectable}, "
      "\"announced\": ${control_${i}_announced}, \"inputMode\": \"${control_${i}_input_mode}\", \"onClick\": ${on_click}}")
  endforeach()
  file(WRITE "${JSON}" "\
{
  \"className\": \"${form_class}\",
  \"name\": \"${form_name}\",
  \"outer\": ${outer},
  \"caption\": ${caption},
  \"fontFamily\": ${family},
  \"fontPointSize\": ${form_font_points},
  \"controls\": [
${controls}
  ]
}
")
endfunction()

# The client area the controls need: the right and bottom edges of the
# furthest ones.
function(controls_extent width_out height_out)
  set(width 0)
  set(height 0)
  foreach(i RANGE ${last_control})
    math(EXPR right "${control_${i}_left} + ${control_${i}_width}")
    math(EXPR bottom "${control_${i}_top} + ${control_${i}_height}")
    if(right GREATER width)
      set(width ${right})
    endif()
    if(bottom GREATER height)
      set(height ${bottom})
    endif()
  endforeach()
  set(${width_out} ${width} PARENT_SCOPE)
  set(${height_out} ${height} PARENT_SCOPE)
endfunction()

# The page's font size, its client area and each control's place. A label
# whose caption is announced, being the one set while the window runs,
# takes the width of its text, never narrower than designed; the others
# keep the width their caption has in the designed font. A selectable
# label lets its text be selected and copied.
function(write_css)
  get_filename_component(ui_name "${UI}" NAME)
  controls_extent(extent_width extent_height)
  # 8 points at 96 pixels per inch are 11 pixels, rounded.
  math(EXPR font_pixels "(${form_font_points} * 96 + 36) / 72")
  set(places "")
  foreach(i RANGE ${last_control})
    set(width_property width)
    set(selection "")
    if(control_${i}_kind STREQUAL "Label")
      if(control_${i}_announced)
        set(width_property min-width)
      endif()
      if(control_${i}_selectable)
        set(selection " user-select: text; cursor: text;")
      else()
        set(selection " user-select: none;")
      endif()
    endif()
    string(APPEND places "#${control_${i}_name} { left: ${control_${i}_left}px; top: ${control_${i}_top}px; "
      "${width_property}: ${control_${i}_width}px; height: ${control_${i}_height}px;${selection} }\n")
  endforeach()
  file(WRITE "${CSS}" "\
/* SPDX-License-Identifier: MIT */
/* Copyright 2026 the callcost authors */

/* Generated from ${ui_name} by generate_form_design.cmake: the form's
   client area and its controls' places in CSS pixels. */

html { font-size: ${font_pixels}px; }

#${form_name} { min-width: ${extent_width}px; height: ${extent_height}px; }

${places}")
endfunction()

# The template with each @FORM_CAPTION@ and @FORM_CONTROLS@ replaced by the
# variable of that name, in one pass, so that a text of the description
# that reads like a placeholder stays as it is.
function(fill_template template out)
  set(filled "")
  set(seen "")
  while(template MATCHES "@(FORM_CAPTION|FORM_CONTROLS)@")
    set(placeholder "${CMAKE_MATCH_0}")
    set(name "${CMAKE_MATCH_1}")
    string(FIND "${template}" "${placeholder}" at)
    string(SUBSTRING "${template}" 0 ${at} before)
    string(LENGTH "${placeholder}" length)
    math(EXPR after "${at} + ${length}")
    string(SUBSTRING "${template}" ${after} -1 template)
    string(APPEND filled "${before}${${name}}")
    list(APPEND seen ${name})
  endwhile()
  foreach(name IN ITEMS FORM_CAPTION FORM_CONTROLS)
    if(NOT name IN_LIST seen)
      message(FATAL_ERROR "${PAGE_TEMPLATE}: no @${name}@")
    endif()
  endforeach()
  set(${out} "${filled}${template}" PARENT_SCOPE)
endfunction()

# The order a screen reader reads the controls in: each control of the tab
# order after the captions naming it, then the labels that name none, the
# result line among them, in the description's order. The places on screen
# stay the described ones.
function(reading_order out)
  set(order "")
  foreach(position RANGE ${last_control})
    foreach(i RANGE ${last_control})
      if(control_${i}_tab_order EQUAL position)
        foreach(j RANGE ${last_control})
          if(control_${j}_buddy STREQUAL control_${i}_name)
            list(APPEND order ${j})
          endif()
        endforeach()
        list(APPEND order ${i})
      endif()
    endforeach()
  endforeach()
  foreach(i RANGE ${last_control})
    if(NOT i IN_LIST order)
      list(APPEND order ${i})
    endif()
  endforeach()
  set(${out} "${order}" PARENT_SCOPE)
endfunction()

# The controls as HTML in their reading order, each with its class for the
# style sheet; the tab order rides along as data, and the first in it has
# the focus at load. A label set while the window runs is a polite live
# region: read as text in browse mode, spoken when it is set.
function(write_page)
  html_text("${form_caption}" caption)
  set(controls "<main id=\"${form_name}\">\n")
  reading_order(order)
  foreach(i IN LISTS order)
    set(name ${control_${i}_name})
    set(class ${control_${i}_class})
    html_text("${control_${i}_text}" text)
    set(tab_order "")
    if(control_${i}_tab_order GREATER -1)
      set(tab_order " data-tab-order=\"${control_${i}_tab_order}\"")
      if(control_${i}_tab_order EQUAL 0)
        string(APPEND tab_order " autofocus")
      endif()
    endif()
    if(control_${i}_kind STREQUAL "Label")
      set(live "")
      if(control_${i}_announced)
        set(live " aria-live=\"polite\" aria-atomic=\"true\"")
      endif()
      if(control_${i}_buddy STREQUAL "")
        string(APPEND controls "<div id=\"${name}\" class=\"${class}\"${live}>${text}</div>\n")
      else()
        string(APPEND controls "<label id=\"${name}\" class=\"${class}\" for=\"${control_${i}_buddy}\"${live}>${text}</label>\n")
      endif()
    elseif(control_${i}_kind STREQUAL "Edit")
      set(value "")
      if(NOT text STREQUAL "")
        set(value " value=\"${text}\"")
      endif()
      set(input_mode "")
      if(NOT control_${i}_input_mode STREQUAL "")
        set(input_mode " inputmode=\"${control_${i}_input_mode}\"")
      endif()
      string(APPEND controls "<input id=\"${name}\" class=\"${class}\" type=\"text\"${value}${tab_order}${input_mode} "
        "autocomplete=\"off\" autocapitalize=\"off\" spellcheck=\"false\">\n")
    else()
      string(APPEND controls "<button id=\"${name}\" class=\"${class}\" type=\"button\"${tab_order}>${text}</button>\n")
    endif()
  endforeach()
  string(APPEND controls "</main>")
  file(READ "${PAGE_TEMPLATE}" template)
  set(FORM_CAPTION "${caption}")
  set(FORM_CONTROLS "${controls}")
  fill_template("${template}" page)
  file(WRITE "${PAGE}" "${page}")
endfunction()

if(NOT DEFINED UI)
  message(FATAL_ERROR "Give the form description: cmake -DUI=<form>.ui ... -P generate_form_design.cmake")
endif()
read_description()
if(DEFINED HEADER)
  write_header()
endif()
if(DEFINED JSON)
  write_json()
endif()
if(DEFINED CSS)
  write_css()
endif()
if(DEFINED PAGE OR DEFINED PAGE_TEMPLATE)
  if(NOT DEFINED PAGE OR NOT DEFINED PAGE_TEMPLATE)
    message(FATAL_ERROR "PAGE and PAGE_TEMPLATE go together")
  endif()
  write_page()
endif()
