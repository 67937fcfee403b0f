# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors

# Stops unless the newest release in CHANGELOG is VERSION of DATE.
# Usage: cmake -DCHANGELOG=... -DVERSION=... -DDATE=... -P check_changelog.cmake
file(STRINGS ${CHANGELOG} releases REGEX "^## \\[")
if(NOT releases)
  message(FATAL_ERROR "${CHANGELOG} names no release (a heading \"## [VERSION] - DATE\")")
endif()
list(GET releases 0 newest)
if(NOT newest STREQUAL "## [${VERSION}] - ${DATE}")
  message(FATAL_ERROR "${CHANGELOG} begins with \"${newest}\"; this is release ${VERSION} of ${DATE}")
endif()
