#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors
# Times the web page in headless Chromium on loopback: the window's first
# paint on a first and a repeat visit against the same page with an empty
# script and a blank page, a click made as soon as the window shows, the
# bytes of a first visit, and a click's time inside the page. The page is
# built with the preset "web" (build/web/site/).
#
# Usage: bench/time_web.sh    (RUNS=20 loads of each kind and visit, CLICKS=200000)
set -euo pipefail
source "$(dirname "$0")/common.sh"
cd "$repo"
scripts/ensure-packages "${web_packages[@]}" "${web_test_packages[@]}"
scripts/ensure-node tests/web
quietly "configuring the page's build" cmake --preset web
quietly "building the page" cmake --build --preset web
load_average before
CALLCOST_SITE=$repo/build/web/site node bench/time_web.mjs
load_average after
