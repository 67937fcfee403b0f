# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors
# Writes `lines` calls "DURATION<TAB>DAY" as people type them, the same
# mix as the benchmarks' typed calls: mawk -v lines=N -f typed_calls.awk
# A Park-Miller generator in plain awk arithmetic (every product below 2^53),
# so the file is the same whichever awk writes it.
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
}
