#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors
# Times the web page in headless Chromium on loopback: load to the first
# possible click against a blank page with one script, the bytes a first
# visit transfers without the font and the icons, and a click's time inside
# the page. The page is built with the preset "web" (build/web/site/).
#
# Usage: bench/time_web.sh    (RUNS=20 page loads of each kind, CLICKS=200000)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-packages
scripts/ensure-packages "${web_packages[@]}" "${web_test_packages[@]}"
scripts/ensure-node tests/web
cmake --preset web >/dev/null
cmake --build --preset web >/dev/null
CALLCOST_SITE=$PWD/build/web/site exec node bench/time_web.mjs
