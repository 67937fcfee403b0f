# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors

# Where the project is found on the web: its home page, its bug tracker and
# its source repository. No address is published yet, so each is empty by
# default, and whatever is made from them leaves out what is empty: the
# metainfo's <url> and <screenshot> elements here, and Debian's Homepage,
# Vcs-* and upstream metadata, which a test holds to these values.
set(CALLCOST_HOMEPAGE_URL "" CACHE STRING "The project's home page, without a trailing slash")
set(CALLCOST_BUG_TRACKER_URL "" CACHE STRING "Where bugs in callcost are reported")
set(CALLCOST_REPOSITORY_URL "" CACHE STRING "The project's git repository, as git clone takes it")

# Sets VARIABLE to the metainfo <url> elements of the addresses that are set.
function(callcost_metainfo_urls variable)
  set(urls "")
  foreach(pair IN ITEMS "homepage;CALLCOST_HOMEPAGE_URL" "bugtracker;CALLCOST_BUG_TRACKER_URL"
                        "vcs-browser;CALLCOST_REPOSITORY_URL")
    list(GET pair 0 type)
    list(GET pair 1 address)
    if(NOT ${address} STREQUAL "")
      string(APPEND urls "  <url type=\"${type}\">${${address}}</url>\n")
    endif()
  endforeach()
  set(${variable} "${urls}" PARENT_SCOPE)
endfunction()

# Sets VARIABLE to a metainfo <screenshots> element with the pictures under
# docs/, as the home page serves them, each given as PICTURE CAPTION; empty
# while there is no home page. The first is the default.
function(callcost_metainfo_screenshots variable)
  set(screenshots "")
  if(NOT CALLCOST_HOMEPAGE_URL STREQUAL "")
    set(type default)
    while(ARGN)
      list(POP_FRONT ARGN picture caption)
      string(APPEND screenshots "    <screenshot type=\"${type}\">\n"
        "      <caption>${caption}</caption>\n"
        "      <image>${CALLCOST_HOMEPAGE_URL}/docs/${picture}</image>\n    </screenshot>\n")
      set(type extra)
    endwhile()
    set(screenshots "  <screenshots>\n${screenshots}  </screenshots>\n")
  endif()
  set(${variable} "${screenshots}" PARENT_SCOPE)
endfunction()
