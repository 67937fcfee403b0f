# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors
# What the benchmark scripts of bench/ share; sourced by them after set -euo
# pipefail. Sets repo (the checkout) and work (a scratch folder removed on
# exit), reads the package lists of scripts/build-packages, and gives:
#   bench_build PRESET TARGET...   configures the preset with the benchmarks
#                                  and builds the targets, quietly unless
#                                  that fails
#   bench_cli PRESET TARGET...     the same, and sets cli to the callcost-cli
#                                  to time: the one CLI names (such as an
#                                  earlier build kept for comparison), else
#                                  the preset's, built with the targets
#   build_type PRESET              prints the preset's CMAKE_BUILD_TYPE
#   load_average WHEN              prints the load average, "before" or
#                                  "after" the timed runs
#   instructions COMMAND...        prints the instructions the command
#                                  executes from start to exit (callgrind)
#   median_awk                     an awk function median(values, count),
#                                  sorting values[1..count] in place
# A script that needs more on exit sets its own trap and removes work.

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$repo/scripts/build-packages"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

source "$repo/scripts/quietly"
bench_build() {  # PRESET TARGET...
    (cd "$repo" && quietly "configuring the preset $1" cmake --preset "$1" -DCALLCOST_BENCHMARKS=ON &&
        quietly "building ${*:2} with the preset $1" cmake --build --preset "$1" --target "${@:2}") || exit 1
}

bench_cli() {  # PRESET TARGET...
    if [[ -n ${CLI:-} ]]; then
        cli=$(realpath "$CLI")
        (($# < 2)) || bench_build "$@"
    else
        bench_build "$@" callcost-cli
        # shellcheck disable=SC2034  # used by the scripts that source this
        cli=$repo/build/$1/cli/callcost-cli
    fi
}

build_type() {  # PRESET
    sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$repo/build/$1/CMakeCache.txt"
}

load_average() {  # WHEN
    printf 'load average %-7s %s\n' "$1:" "$(cut -d ' ' -f 1-3 /proc/loadavg)"
}

instructions() {  # COMMAND...
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null | sed -n 's/.*Collected : //p'
}

# shellcheck disable=SC2034  # used by the scripts that source this
median_awk='
    function median(values, count,   i, j, t) {
        for (i = 2; i <= count; i++)
            for (j = i; j > 1 && values[j - 1] > values[j]; j--) { t = values[j]; values[j] = values[j - 1]; values[j - 1] = t }
        return (count % 2) ? values[(count + 1) / 2] : (values[count / 2] + values[count / 2 + 1]) / 2
    }'
