#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors
# Times callcost from exec to its window's first paint, and its peak resident
# memory, against a bare Qt program showing the same six controls: medians
# of interleaved runs under Xvfb with openbox.
#
# Usage: bench/time_startup.sh [PRESET]   (default: bench; its tree is build/PRESET)
# RUNS (default 10) rounds are timed after WARMUP (default 2) discarded ones;
# each round runs both programs, in alternating order.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

preset=${1:-bench}
build=$repo/build/$preset
runs=${RUNS:-10}
warmup=${WARMUP:-2}

"$repo/scripts/ensure-packages" "${x_desktop_packages[@]}" libx11-dev libxdamage-dev qt6-base-dev libbenchmark-dev \
    fonts-dejavu-core fonts-liberation2 mawk

# Configured each time: a build configured before the X libraries were
# installed has no paint_watch yet.
bench_build "$preset" callcost bare_window paint_watch
watcher=$build/bench/startup/paint_watch
declare -A programs=([callcost]=$build/app/callcost [bare_window]=$build/bench/startup/bare_window)

# The desktop, and the window's caption from its form description.
source "$repo/tests/support/window-session"
cleanup() {
    stop_x_desktop
    rm -rf "$work"
}
trap cleanup EXIT
start_x_desktop 1280x1024x24 "$work"
display=$DISPLAY

# Both programs get exactly this environment.
mkdir -m 700 "$work/runtime"
measure() {
    env -i HOME="$HOME" PATH="$PATH" LANG=C.UTF-8 DISPLAY="$display" QT_QPA_PLATFORM=xcb \
        XDG_RUNTIME_DIR="$work/runtime" "$watcher" "$window_caption" "${programs[$1]}"
}

for ((round = 0; round < warmup + runs; round++)); do
    order=(callcost bare_window)
    ((round % 2 == 0)) || order=(bare_window callcost)
    for name in "${order[@]}"; do
        result=$(measure "$name")
        ((round < warmup)) || echo "$result" >>"$work/$name.txt"
    done
done

# Median, minimum and maximum of one column of a program's results.
summary() {
    cut -d ' ' -f "$2" "$work/$1.txt" | mawk "$median_awk"'{ v[NR] = $1 } END { m = median(v, NR); print m, v[1], v[NR] }'
}

mawk -v runs="$runs" -v warmup="$warmup" -v type="$(build_type "$preset")" \
    -v app_ms="$(summary callcost 1)" -v bare_ms="$(summary bare_window 1)" \
    -v app_kib="$(summary callcost 2)" -v bare_kib="$(summary bare_window 2)" 'BEGIN {
    split(app_ms, am, " "); split(bare_ms, bm, " "); split(app_kib, ak, " "); split(bare_kib, bk, " ")
    printf "Exec to first paint and peak RSS under Xvfb 1280x1024x24 with openbox,\n"
    printf "median (min-max) of %d rounds after %d discarded, built %s\n", runs, warmup, type
    printf "%-12s    %-25s %s\n", "", "first paint", "    peak RSS"
    printf "%-12s %9.1f ms (%6.1f-%6.1f) %10.0f KiB (%6d-%6d)\n", "callcost", am[1], am[2], am[3], ak[1], ak[2], ak[3]
    printf "%-12s %9.1f ms (%6.1f-%6.1f) %10.0f KiB (%6d-%6d)\n", "bare_window", bm[1], bm[2], bm[3], bk[1], bk[2], bk[3]
    time_ratio = am[1] / bm[1]; memory_ratio = ak[1] / bk[1]
    printf "time %.3fx (target <= 1.1x: %s), memory %.3fx (target <= 1.1x: %s)\n",
        time_ratio, (time_ratio <= 1.1) ? "met" : "MISSED", memory_ratio, (memory_ratio <= 1.1) ? "met" : "MISSED"
}'
