# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors
"""Files of lines for callcost-cli --batch that reach the edges of cutting
a file into blocks: bytes that are not UTF-8, NUL, lone CR and CR LF, the
line separator U+2028, byte-order marks at the start of a file and inside
it, lines longer than a block, empty lines, and no final newline. The same
bytes on every run: a fixed seed."""

import random

MARK = b"\xef\xbb\xbf"

_ODD_LINES = [
    b"\xff\xfe10\t6",
    b"1\xc3\x28\t7",
    b"\xe2\x82\t1",
    b"10\t\xf0\x9f\x92",
    b"1\x000\t6",
    b"\x00",
    b"1\r0\t6",
    b"\r",
    b"10\t6\r\r",
    "10\u2028\t6".encode(),
    "\u20283\t7".encode(),
    MARK + b"10\t6",
    MARK,
    MARK + MARK + b"3\t7",
    b"",
    b"10\t6\t7",
    b"\t",
    b"1E400\t1",
    b"  12.5  \t 7",
    b"-0\t0x6",
]


def _number(rng):
    whole = str(rng.randrange(0, 10 ** rng.randrange(1, 8)))
    if rng.random() < 0.5:
        whole += "." + str(rng.randrange(0, 10 ** rng.randrange(1, 6)))
    if rng.random() < 0.1:
        whole += "e" + str(rng.randrange(-30, 30))
    return whole


def _line(rng, longest):
    kind = rng.random()
    if kind < 0.45:
        return f"{_number(rng)}\t{rng.randrange(0, 9)}".encode()
    if kind < 0.9:
        return rng.choice(_ODD_LINES)
    if kind < 0.99:
        return MARK + rng.choice(_ODD_LINES)
    return b"9" * rng.randrange(longest // 2, longest) + b"\t1"


def edge_file(seed, lines, longest=1500):
    """`lines` lines, mostly LF-ended and some CR LF-ended, opening with a
    byte-order mark and ending without a newline."""
    rng = random.Random(seed)
    parts = [MARK]
    for _ in range(lines):
        parts.append(_line(rng, longest))
        parts.append(b"\r\n" if rng.random() < 0.3 else b"\n")
    parts.append(b"10\t6")
    return b"".join(parts)


def mark_lines(length, lines):
    """Lines of exactly `length` bytes, each beginning with a byte-order
    mark, so that every block of `length` bytes begins with one."""
    line = MARK + b"1" + b" " * (length - len(MARK) - 4) + b"\t6\n"
    assert len(line) == length
    return line * lines
