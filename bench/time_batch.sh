#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors
# Times callcost-cli --batch against mawk computing the same costs naively,
# on one generated file of a million typed calls, with hyperfine.
#
# Usage: bench/time_batch.sh [PRESET]   (default: bench; its tree is build/PRESET)
# RUNS (default 5) sets how many timed runs of each hyperfine makes; it
# reports mean and standard deviation of each and the ratio. CLI another
# callcost-cli to time instead of the preset's, such as an earlier build
# kept for comparison.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

preset=${1:-bench}
build=$repo/build/$preset
runs=${RUNS:-5}
lines=1000000

"$repo/scripts/ensure-packages" "${build_packages[@]}" mawk hyperfine

bench_cli "$preset" callcost_calls

export LC_ALL=C
"$build/bench/callcost_calls" "$lines" >"$work/calls.tsv"

cat >"$work/naive.awk" <<'PROGRAM'
{ cost = $1 * 0.15; if ($2 == 6 || $2 == 7) cost *= 0.8; printf "К оплате %.15gруб.\n", cost }
PROGRAM
cli_command="$cli --batch --separator . <$work/calls.tsv"
mawk_command="mawk -F '\t' -f $work/naive.awk <$work/calls.tsv"

# Both must answer every line before their speed means anything.
check() {
    local name=$1 command=$2 output=$work/$1.out
    bash -c "$command" >"$output"
    local count bad
    count=$(wc -l <"$output")
    bad=$(grep -cv 'руб\.$' "$output" || true)
    if [[ $count -ne $lines || $bad -ne 0 ]]; then
        echo "$name: $count lines, $bad without an amount; expected $lines amounts" >&2
        exit 1
    fi
}
check callcost-cli "$cli_command"
check mawk "$mawk_command"

echo "$lines lines, callcost-cli built $(build_type "$preset")"
load_average before
hyperfine --style basic --warmup 1 --runs "$runs" --export-csv "$work/times.csv" \
    --command-name callcost-cli "$cli_command" --command-name "mawk (naive)" "$mawk_command"
load_average after
# The means, callcost-cli's first: mawk's time over ours against the goal.
mawk -F , 'NR > 1 { mean[NR - 1] = $2 } END {
    printf "ratio %.2fx (target >= 3x: %s)\n", mean[2] / mean[1], (mean[2] / mean[1] >= 3) ? "met" : "MISSED"
}' "$work/times.csv"
