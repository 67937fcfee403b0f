#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors
# Instructions per conversion, ours and the references', counted by
# callgrind: a measure of speed that the load of a shared machine does not
# change (it does not see what an instruction costs: the x87 unit's are
# slower than most).
#
# Usage: bench/count_instructions.sh [PRESET]   (default: bench)
# COUNT (default 100000) conversions of each are counted.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

preset=${1:-bench}
count=${COUNT:-100000}

"$repo/scripts/ensure-packages" "${build_packages[@]}" valgrind mawk
bench_build "$preset" callcost_instruction_counts
program=$repo/build/$preset/bench/callcost_instruction_counts

printf "instructions per conversion, %d conversions counted by callgrind\n" "$count"
for conversion in click click/strtod+snprintf click/from_chars+to_chars \
    billing-click billing-click/strtod+snprintf billing-click/from_chars+to_chars \
    write write/snprintf write/to_chars read read/strtod read/from_chars; do
    echo "$conversion $(instructions "$program" "$conversion" 0) $(instructions "$program" "$conversion" "$count")"
done | mawk -v count="$count" '
    { split($1, part, "/"); per = ($3 - $2) / count
      if (!(2 in part)) { ours = per; printf "%-28s %8.0f\n", $1, per }
      else printf "%-28s %8.0f   ours / this %.3f\n", $1, per, ours / per }'
