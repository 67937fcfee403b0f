#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors
# Peak resident memory (/usr/bin/time %M) of callcost-cli --batch on one
# thread and with --jobs, where the blocks under way could pile up: long
# rejected lines and many empty lines, each read from a file and from a
# pipe, with the reader of the answers three seconds late; and how many
# lines are answered under an address-space limit (ulimit -v), where the
# one thread answers them all.
#
# Usage: bench/peak_memory_batch.sh [PRESET]   (default: bench; its tree is build/PRESET)
# CLI another callcost-cli to measure instead of the preset's, such as an
# earlier build kept for comparison.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

preset=${1:-bench}

"$repo/scripts/ensure-packages" "${build_packages[@]}" time mawk
bench_cli "$preset"

export LC_ALL=C

# COUNT lines of LENGTH bytes of "x", each rejected with its text repeated.
rejected() {  # COUNT LENGTH FILE
    mawk -v count="$1" -v length_="$2" 'BEGIN {
        line = "x"; while (length(line) * 2 <= length_) line = line line
        line = line substr(line, 1, length_ - length(line))
        for (i = 0; i < count; i++) print line
    }' >"$3"
}
rejected 8 $((64 << 20)) "$work/long.tsv"
head -c $((100 << 20)) /dev/zero | tr '\0' '\n' >"$work/empty.tsv"
rejected 120 $((8 << 20)) "$work/limit.tsv"
mawk 'BEGIN { for (i = 0; i < 200000; i++) print "10\t6" }' >"$work/short.tsv"

# Peak RSS in MiB of one run, the answers read three seconds late.
peak() {  # FROM(file|pipe) INPUT OPTION...
    local from=$1 input=$2
    shift 2
    if [[ $from == file ]]; then
        /usr/bin/time -f %M -o "$work/rss" "$cli" --batch "$@" "$input" | { sleep 3; cat >/dev/null; }
    else
        cat "$input" | /usr/bin/time -f %M -o "$work/rss" "$cli" --batch "$@" | { sleep 3; cat >/dev/null; }
    fi
    echo $(($(tail -n 1 "$work/rss") / 1024))
}

printf '%-40s %6s %12s %12s\n' "peak RSS, MiB" "from" "one thread" "--jobs"
for from in file pipe; do
    printf '%-40s %6s %12s %12s\n' "8 rejected lines of 64 MiB" "$from" \
        "$(peak "$from" "$work/long.tsv")" "$(peak "$from" "$work/long.tsv" --jobs)"
    printf '%-40s %6s %12s %12s\n' "100 MiB of empty lines, --jobs=1024" "$from" \
        "$(peak "$from" "$work/empty.tsv")" "$(peak "$from" "$work/empty.tsv" --jobs=1024)"
done

# Lines answered, and the exit status, under the address-space limit.
limited() {  # KIB INPUT OPTION...
    local limit=$1 input=$2
    shift 2
    local status=0
    (ulimit -v "$limit" && exec "$cli" --batch "$@" "$input") >"$work/answers" 2>"$work/errors" || status=$?
    echo "$(wc -l <"$work/answers") (exit $status)"
}
printf '\n%-50s %18s %18s\n' "lines answered under ulimit -v" "one thread" "--jobs"
printf '%-50s %18s %18s\n' "120 rejected lines of 8 MiB, 600 MiB" \
    "$(limited $((600 << 10)) "$work/limit.tsv")" "$(limited $((600 << 10)) "$work/limit.tsv" --jobs)"
printf '%-50s %18s %18s\n' "200,000 short lines, --jobs=1024, 1 GiB" \
    "$(limited $((1 << 20)) "$work/short.tsv")" "$(limited $((1 << 20)) "$work/short.tsv" --jobs=1024)"
