# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors

# Puts the page together: its files, the page itself and the places of
# its controls made from the form description, the module and its loader,
# the font with its licence and the icons, then the service worker, which
# caches exactly these files under a name that changes with their contents.
# Run with cmake -P; SOURCE, SITE, FORM (the .ui), FORM_GENERATOR, MODULE,
# FONT, FONT_LICENSE, ICONS given.

file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE}/fonts ${SITE}/icons)
file(COPY ${SOURCE}/callcost.css ${SOURCE}/callcost.js ${SOURCE}/calculation.js ${SOURCE}/error_box_text.js ${SOURCE}/noscript.css ${SOURCE}/manifest.webmanifest DESTINATION ${SITE})
get_filename_component(form_name ${FORM} NAME_WE)
execute_process(
  COMMAND ${CMAKE_COMMAND} -DUI=${FORM} -DCSS=${SITE}/${form_name}.css
    -DPAGE_TEMPLATE=${SOURCE}/index.html -DPAGE=${SITE}/index.html -P ${FORM_GENERATOR}
  COMMAND_ERROR_IS_FATAL ANY)
get_filename_component(module_dir ${MODULE} DIRECTORY)
get_filename_component(module_name ${MODULE} NAME_WE)
file(COPY ${module_dir}/${module_name}.js ${module_dir}/${module_name}.wasm DESTINATION ${SITE})
file(COPY ${FONT} DESTINATION ${SITE}/fonts)
file(COPY_FILE ${FONT_LICENSE} ${SITE}/fonts/LICENSE-LiberationSans.txt)
file(COPY ${ICONS} DESTINATION ${SITE}/icons)

file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(SORT files)
set(digests "")
set(urls "  './',\n")
foreach(file IN LISTS files)
  file(SHA256 ${SITE}/${file} digest)
  string(APPEND digests "${digest} ${file}\n")
  string(APPEND urls "  './${file}',\n")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 CACHE_VERSION)
set(CACHED_FILES "${urls}")
configure_file(${SOURCE}/sw.js.in ${SITE}/sw.js @ONLY)
