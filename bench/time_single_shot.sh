#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors
# Times one answer from the command line, `callcost-cli 10 6`, from start
# to exit, against /bin/true, the least a program costs here, and awk
# computing and printing the same amount: hyperfine on one pinned core, in
# rounds that take the three in turn, each round starting with another.
# Then counts the instructions of each with callgrind, which the load of
# the machine does not change.
#
# Usage: bench/time_single_shot.sh [CORE] [PRESET]   (defaults: 2, bench)
# ROUNDS (default 5) rounds of RUNS (default 300) runs of each; CLI another
# callcost-cli to time instead of the preset's.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

core=${1:-2}
preset=${2:-bench}
rounds=${ROUNDS:-5}
runs=${RUNS:-300}

"$repo/scripts/ensure-packages" "${build_packages[@]}" hyperfine valgrind mawk

bench_cli "$preset"

names=(callcost-cli awk true)
commands=("$cli 10 6" "awk 'BEGIN { OFMT = \"%.15g\"; print 10 * 0.15 * 0.8 }'" /bin/true)
if [[ $("$cli" --separator . 10 6) != "К оплате 1.2руб." || $(eval "${commands[1]}") != 1.2 ]]; then
    echo "callcost-cli or awk does not answer 1.2" >&2
    exit 1
fi

load_average before
for ((round = 0; round < rounds; round++)); do
    arguments=()
    for ((i = 0; i < 3; i++)); do
        k=$(((i + round) % 3))
        arguments+=(-n "${names[k]}" "${commands[k]}")
    done
    # hyperfine warns of outliers on a loaded machine; its log is shown
    # only when it fails.
    taskset -c "$core" hyperfine -N --warmup 30 --runs "$runs" --style none \
        --export-csv "$work/round$round.csv" "${arguments[@]}" >"$work/hyperfine.log" 2>&1 ||
        { cat "$work/hyperfine.log" >&2; exit 1; }
done
load_average after

# CSV rows command,mean,stddev,median,...: each round's medians, then their
# median, and the median of the rounds' ratios to /bin/true.
for ((round = 0; round < rounds; round++)); do
    mawk -F, -v round="$round" 'NR > 1 { print round, $1, $4 }' "$work/round$round.csv"
done | mawk -v rounds="$rounds" -v runs="$runs" "$median_awk"'
    { time[$1, $2] = $3 }
    END {
        printf "start to exit, median of %d rounds of medians of %d runs, one pinned core\n", rounds, runs
        split("callcost-cli awk true", name, " ")
        for (n = 1; n <= 3; n++) {
            for (r = 0; r < rounds; r++) { t[r + 1] = time[r, name[n]]; q[r + 1] = time[r, name[n]] / time[r, "true"] }
            printf "%-14s %8.1f us   %.3f x /bin/true\n", name[n], median(t, rounds) * 1e6, median(q, rounds)
        }
    }'

echo "instructions executed (callgrind), start to exit:"
for ((i = 0; i < 3; i++)); do
    printf "%-14s %10d\n" "${names[i]}" "$(eval "instructions ${commands[i]}")"
done
