#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors
# Times python3 -m callcost_dask's rating on a local Dask cluster of one
# worker process a core of CORES, each pinned to its core, against
# callcost-cli --batch on one thread and with --jobs on the same cores, all
# writing into files on the same disk; checks the bytes first and reports
# each worker's peak memory (bench/dask_batch.py).
#
# Usage: bench/time_dask_batch.sh [CORES] [PRESET]   (defaults: 0-7, bench)
# LINES (default 100000000) typed calls; ROUNDS (default 3) rounds;
# BLOCKSIZE (default the package's) the cluster's blocks; CLI another
# callcost-cli to time instead of the preset's.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

cores=${1:-0-7}
preset=${2:-bench}
lines=${LINES:-100000000}
rounds=${ROUNDS:-3}

"$repo/scripts/ensure-packages" "${build_packages[@]}" "${engine_packages[@]}"
bench_cli "$preset" callcost_typed_calls
blocksize=${BLOCKSIZE:-auto}

"$repo/build/$preset/bench/callcost_typed_calls" "$lines" >"$work/calls.tsv"
PYTHONPATH=$repo/engines/dask PYTHONDONTWRITEBYTECODE=1 taskset -c "$cores" \
    /usr/bin/python3 "$repo/bench/dask_batch.py" "$cli" "$cores" "$rounds" "$blocksize" "$work/calls.tsv" "$work"
