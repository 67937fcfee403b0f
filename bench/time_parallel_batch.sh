#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors
# Times callcost-cli --batch on one thread and with --jobs (one thread a
# core) writing into a file, against cat writing a file of the answers'
# size into a file, the floor for any program that writes them: on the
# given cores, in rounds that take the three in turn, each round starting
# with another; for each shape of calls in turn. Checks first that both
# give the same bytes.
#
# Usage: bench/time_parallel_batch.sh [CORES] [PRESET]   (defaults: 0-7, bench)
# LINES (default 10000000) calls of each of SHAPES (default "typed billing
# long", see callcost_calls); ROUNDS (default 5) rounds; CLI another
# callcost-cli to time instead of the preset's, such as an earlier build
# kept for comparison.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

cores=${1:-0-7}
preset=${2:-bench}
lines=${LINES:-10000000}
rounds=${ROUNDS:-5}
read -r -a shapes <<<"${SHAPES:-typed billing long}"

"$repo/scripts/ensure-packages" "${build_packages[@]}" mawk time

bench_cli "$preset" callcost_calls

export LC_ALL=C
jobs=$(taskset -c "$cores" nproc)
for shape in "${shapes[@]}"; do
    "$repo/build/$preset/bench/callcost_calls" "$lines" "$shape" >"$work/calls.tsv"

    names=(one-thread jobs cat)
    commands=("$cli --batch --separator . $work/calls.tsv" "$cli --batch --jobs --separator . $work/calls.tsv"
        "cat $work/answers")
    taskset -c "$cores" ${commands[0]} >"$work/answers"
    taskset -c "$cores" ${commands[1]} >"$work/answers.jobs"
    if ! cmp -s "$work/answers" "$work/answers.jobs"; then
        echo "--jobs wrote other bytes than one thread" >&2
        exit 1
    fi
    rm "$work/answers.jobs"

    load_average before
    for ((round = 0; round < rounds; round++)); do
        for ((i = 0; i < 3; i++)); do
            k=$(((i + round) % 3))
            rm -f "$work/into"
            # The wall time to the microsecond (time's %e has hundredths only,
            # a tenth of --jobs's time); the CPU time from time.
            start=$(date +%s%N)
            /usr/bin/time -f "%U %S" -o "$work/cpu" taskset -c "$cores" ${commands[k]} >"$work/into"
            end=$(date +%s%N)
            echo "${names[k]} $(((end - start) / 1000)) $(cat "$work/cpu")" >>"$work/times.$shape"
        done
    done
    load_average after

    mawk -v lines="$lines" -v shape="$shape" -v rounds="$rounds" -v jobs="$jobs" -v cores="$cores" \
        -v in_bytes="$(stat -c %s "$work/calls.tsv")" -v bytes="$(stat -c %s "$work/answers")" "$median_awk"'
        { ++count[$1]; seconds[$1, count[$1]] = $2 / 1e6; cpu[$1, count[$1]] = $3 + $4 }
        END {
            printf "%d %s calls (%.0f MB) into a file (%.0f MB of answers), cores %s, median of %d rounds\n",
                lines, shape, in_bytes / 1e6, bytes / 1e6, cores, rounds
            split("one-thread jobs cat", name, " ")
            for (n = 1; n <= 3; n++) {
                for (r = 1; r <= count[name[n]]; r++) { t[r] = seconds[name[n], r]; c[r] = cpu[name[n], r] }
                m[name[n]] = median(t, count[name[n]]); mc[name[n]] = median(c, count[name[n]])
            }
            printf "%-22s %8s %14s %12s\n", "", "wall", "lines/s", "CPU"
            printf "%-22s %8.3f s %12.0f %10.3f s\n", "one thread", m["one-thread"], lines / m["one-thread"], mc["one-thread"]
            printf "%-22s %8.3f s %12.0f %10.3f s\n", "--jobs (" jobs " threads)", m["jobs"], lines / m["jobs"], mc["jobs"]
            printf "%-22s %8.3f s %12s %10.3f s\n", "cat of the answers", m["cat"], "", mc["cat"]
            speedup = m["one-thread"] / m["jobs"]; floor = m["jobs"] / m["cat"]
            printf "--jobs against one thread: %.2fx (target >= 6x on 8 cores: %s)\n", speedup, (speedup >= 6) ? "met" : "MISSED"
            printf "--jobs against cat: %.2fx its time (target <= 1.5x: %s)\n", floor, (floor <= 1.5) ? "met" : "MISSED"
            printf "CPU time of --jobs against one thread: %.2fx (what the threads cost besides the answers)\n", mc["jobs"] / mc["one-thread"]
        }' "$work/times.$shape"
done
