# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors

# Stops unless the newest release in CHANGELOG is VERSION of DATE; the
# changes not yet released may stand above it, under "## [Unreleased]".
# Usage: cmake -DCHANGELOG=... -DVERSION=... -DDATE=... -P check_changelog.cmake
file(STRINGS ${CHANGELOG} releases REGEX "^## \\[")
list(REMOVE_ITEM releases "## [Unreleased]")
if(NOT releases)
  message(FATAL_ERROR "${CHANGELOG} names no release (a heading \"## [VERSION] - DATE\")")
endif()
list(GET releases 0 newest)
if(NOT newest STREQUAL "## [${VERSION}] - ${DATE}")
  message(FATAL_ERROR "${CHANGELOG} begins with \"${newest}\"; this is release ${VERSION} of ${DATE}")
endif()
