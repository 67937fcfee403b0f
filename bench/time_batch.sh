#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors
# Times callcost-cli --batch against mawk computing the same costs naively,
# on one generated file of a million typed calls.
#
# Usage: bench/time_batch.sh [PRESET]   (default: bench; its tree is build/PRESET)
# RUNS (default 5) sets how many timed runs of each give the median.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
preset=${1:-bench}
build=$repo/build/$preset
runs=${RUNS:-5}
lines=1000000

source "$repo/scripts/build-packages"
"$repo/scripts/ensure-packages" "${build_packages[@]}" mawk

(cd "$repo" && cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset" --target callcost-cli)
cli=$build/cli/callcost-cli
build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C

# A Park-Miller generator in plain awk arithmetic (every product below 2^53),
# so the file is the same whichever awk writes it.
mawk -v lines="$lines" '
function next_random() { seed = (seed * 16807) % 2147483647; return seed }
function digits(count,   text) {
    text = ""
    while (count-- > 0) text = text (next_random() % 10)
    return text
}
BEGIN {
    seed = 20240101
    split("5 25 75", quarters, " ")
    split("1E-3 2.5E1 5E2 1.5E1 3E0 7.5E-1", exponents, " ")
    for (i = 0; i < lines; i++) {
        kind = next_random() % 100
        if (kind < 35) duration = 1 + next_random() % 240
        else if (kind < 60) duration = (next_random() % 120) "." quarters[1 + next_random() % 3]
        else if (kind < 80) duration = (next_random() % 120) "." digits(2)
        else if (kind < 90) duration = (next_random() % 100) "." digits(12)
        else if (kind < 95) duration = exponents[1 + next_random() % 6]
        else duration = "0." digits(1 + next_random() % 3)
        printf "%s\t%d\n", duration, 1 + next_random() % 7
    }
}' >"$work/calls.tsv"

naive='{ cost = $1 * 0.15; if ($2 == 6 || $2 == 7) cost *= 0.8; printf "К оплате %.15gруб.\n", cost }'
run_cli() { "$cli" --batch --separator . <"$work/calls.tsv"; }
run_mawk() { mawk -F '\t' "$naive" <"$work/calls.tsv"; }

# Both must answer every line before their speed means anything.
check() {
    local name=$1 output=$work/$1.out
    "run_$name" >"$output"
    local count bad
    count=$(wc -l <"$output")
    bad=$(grep -cv 'руб\.$' "$output" || true)
    if [[ $count -ne $lines || $bad -ne 0 ]]; then
        echo "$name: $count lines, $bad without an amount; expected $lines amounts" >&2
        exit 1
    fi
}

# Median wall time of the runs, in seconds.
median_seconds() {
    local name=$1 run start end
    for ((run = 0; run < runs; run++)); do
        start=$EPOCHREALTIME
        "run_$name" >/dev/null
        end=$EPOCHREALTIME
        echo "$end - $start" | mawk '{ printf "%.6f\n", $1 - $3 }'
    done | sort -n | mawk '{ t[NR] = $1 } END { print (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2 }'
}

check cli
check mawk
cli_seconds=$(median_seconds cli)
mawk_seconds=$(median_seconds mawk)

mawk -v n="$lines" -v runs="$runs" -v type="$build_type" -v c="$cli_seconds" -v m="$mawk_seconds" 'BEGIN {
    printf "%d lines, median of %d runs, callcost-cli built %s\n", n, runs, type
    printf "%-14s %9.3f s %12.0f lines/s\n", "callcost-cli", c, n / c
    printf "%-14s %9.3f s %12.0f lines/s\n", "mawk (naive)", m, n / m
    printf "ratio %.2fx (target >= 3x: %s)\n", m / c, (m / c >= 3) ? "met" : "MISSED"
}'
