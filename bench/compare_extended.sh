#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors
# Times reading, writing and the whole click with the x87 extended type and
# with the software one: the same benchmark program built both ways, in
# Release, run in turns on one pinned core; prints the medians side by side
# with the ratio software / x87 (target <= 2).
#
# Usage: bench/compare_extended.sh [CORE]   (default 2)
# REPETITIONS (default 10) repetitions give each run's medians; ROUNDS
# (default 3) runs of each build, alternating, give the median of those.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

core=${1:-2}
repetitions=${REPETITIONS:-10}
rounds=${ROUNDS:-3}

"$repo/scripts/ensure-packages" "${build_packages[@]}" mawk

declare -A presets=([x87]=bench [soft]=bench-soft)
for kind in x87 soft; do
    bench_build "${presets[$kind]}" callcost_bench
done
for ((round = 1; round <= rounds; round++)); do
    for kind in x87 soft; do
        taskset -c "$core" "$repo/build/${presets[$kind]}/bench/callcost_bench" \
            --benchmark_filter='StrToFloat|FloatToStr|CostResultLine' \
            --benchmark_repetitions="$repetitions" --benchmark_enable_random_interleaving=true \
            --benchmark_report_aggregates_only=true \
            --benchmark_out="$work/$kind.$round.csv" --benchmark_out_format=csv \
            >/dev/null 2>"$work/$kind.$round.log" || { cat "$work/$kind.$round.log" >&2; exit 1; }
    done
done

# CSV rows "name_median",iterations,real,cpu,unit,...: the CPU time of each
# median, then the median over the rounds.
for kind in x87 soft; do
    cat "$work/$kind".*.csv | mawk -F, -v kind="$kind" '
        $1 ~ /_median"$/ { name = $1; gsub(/"|_median/, "", name); print kind, name, $4 }'
done | mawk -v rounds="$rounds" "$median_awk"'
    function median_of(key,   r, t) { for (r = 1; r <= count[key]; r++) t[r] = times[key, r]; return median(t, count[key]) }
    { key = $1 " " $2; times[key, ++count[key]] = $3; names[$2] = 1 }
    END {
        printf "CPU ns, median of %d rounds of medians; Release, one pinned core\n", rounds
        printf "%-44s %9s %9s %7s  %s\n", "benchmark", "x87", "software", "ratio", "target <= 2"
        for (name in names) {
            x = median_of("x87 " name); s = median_of("soft " name)
            printf "%-44s %9.1f %9.1f %7.2f  %s\n", name, x, s, s / x, (s / x <= 2) ? "met" : "MISSED"
        }
    }' | { read -r heading; read -r columns; echo "$heading"; echo "$columns"; sort; }
