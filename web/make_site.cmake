# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors

# Puts the page together: its files, the page itself and the places of
# its controls made from the form description, the module and its loader,
# the font's subset with its licence and the icons, then the service worker, which
# caches exactly these files under a name that changes with their contents.
# Run with cmake -P; SOURCE, SITE, FORM (the .ui), FORM_GENERATOR, MODULE,
# FONT, FONT_SUBSETTER, FONT_LICENSE, ICONS, ICON_DRAWING, RSVG_CONVERT
# given.

file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE}/fonts ${SITE}/icons)
file(COPY ${SOURCE}/callcost.css ${SOURCE}/callcost.js ${SOURCE}/calculation.js ${SOURCE}/error_box_text.js ${SOURCE}/caption_room.js ${SOURCE}/noscript.css ${SOURCE}/manifest.webmanifest DESTINATION ${SITE})
# The security policy, written once in security_policy.txt, which the
# server sends as well, goes into the page before the form does.
file(READ ${SOURCE}/security_policy.txt policy)
string(STRIP "${policy}" policy)
if(policy MATCHES "[\"&<>\n]")
  message(FATAL_ERROR "security_policy.txt: the policy is one line that goes into an attribute as it is; no \", &, < or >")
endif()
file(READ ${SOURCE}/index.html template)
string(REPLACE "@CONTENT_SECURITY_POLICY@" "${policy}" template "${template}")
get_filename_component(site_parent ${SITE} DIRECTORY)
set(page_template ${site_parent}/index_with_policy.html)
file(WRITE ${page_template} "${template}")
get_filename_component(form_name ${FORM} NAME_WE)
execute_process(
  COMMAND ${CMAKE_COMMAND} -DUI=${FORM} -DCSS=${SITE}/${form_name}.css
    -DPAGE_TEMPLATE=${page_template} -DPAGE=${SITE}/index.html -P ${FORM_GENERATOR}
  COMMAND_ERROR_IS_FATAL ANY)
get_filename_component(module_dir ${MODULE} DIRECTORY)
get_filename_component(module_name ${MODULE} NAME_WE)
file(COPY ${module_dir}/${module_name}.js ${module_dir}/${module_name}.wasm DESTINATION ${SITE})
# The design font cut to the characters the page draws (ASCII for the
# digits, signs and messages, the no-break space, the Russian alphabet of
# the captions and results, the error box's ellipsis: the unicode-range of
# callcost.css), as WOFF2. The subsetter keeps the font's own time stamp,
# so the same font gives the same bytes.
get_filename_component(font_name ${FONT} NAME_WE)
execute_process(
  COMMAND ${FONT_SUBSETTER} ${FONT} --unicodes=U+0020-007E,U+00A0,U+0401,U+0410-044F,U+0451,U+2026
    --flavor=woff2 --output-file=${SITE}/fonts/${font_name}.woff2
  ERROR_QUIET
  COMMAND_ERROR_IS_FATAL ANY)
file(COPY_FILE ${FONT_LICENSE} ${SITE}/fonts/LICENSE-LiberationSans.txt)
file(COPY ${ICONS} DESTINATION ${SITE}/icons)
# The installed app's icons, drawn from the icon's SVG: 512 pixels as it
# is, and a maskable one, the drawing shrunk into the middle circle that
# every mask shape keeps, on the window's grey to the edges. The browser
# fetches them when the page is installed; the worker leaves them out of
# a first visit.
file(READ ${ICON_DRAWING} drawing)
string(FIND "${drawing}" "<svg" svg_start)
string(SUBSTRING "${drawing}" ${svg_start} -1 drawing)
string(FIND "${drawing}" ">" svg_open_end)
math(EXPR inner_start "${svg_open_end} + 1")
string(FIND "${drawing}" "</svg>" inner_end REVERSE)
math(EXPR inner_length "${inner_end} - ${inner_start}")
string(SUBSTRING "${drawing}" ${inner_start} ${inner_length} inner)
set(maskable ${site_parent}/callcost-maskable.svg)
file(WRITE ${maskable} "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 32 32\">\
<rect width=\"32\" height=\"32\" fill=\"#f0f0f0\"/>\
<svg x=\"6.4\" y=\"6.4\" width=\"19.2\" height=\"19.2\" viewBox=\"0 0 32 32\">${inner}</svg></svg>\n")
file(MAKE_DIRECTORY ${SITE}/app-icons)
foreach(icon IN ITEMS "${ICON_DRAWING};callcost-512.png" "${maskable};callcost-maskable-512.png")
  list(GET icon 0 icon_source)
  list(GET icon 1 icon_file)
  execute_process(
    COMMAND ${RSVG_CONVERT} --width 512 --height 512 --output ${SITE}/app-icons/${icon_file} ${icon_source}
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()

file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(FILTER files EXCLUDE REGEX "^app-icons/")
list(SORT files)
set(digests "")
file(SHA256 ${SITE}/index.html page_digest)
set(urls "  ['./', '${page_digest}'],\n")
foreach(file IN LISTS files)
  file(SHA256 ${SITE}/${file} digest)
  string(APPEND digests "${digest} ${file}\n")
  string(APPEND urls "  ['./${file}', '${digest}'],\n")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 CACHE_VERSION)
set(CACHED_FILES "${urls}")
configure_file(${SOURCE}/sw.js.in ${SITE}/sw.js @ONLY)
