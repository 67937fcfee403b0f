#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors
"""Draws callcost-32.png from callcost.svg.

The result is the 32 x 32 icon with at most 16 colours: a palette PNG whose
only transparency is one fully transparent entry. rsvg-convert draws the
picture with smooth edges; every pixel is then made either opaque or fully
transparent, since a 16-colour icon has no partial transparency, and
pngquant reduces the colours to 16 without dithering, which would only add
noise at this size. Needs rsvg-convert (librsvg2-bin) and pngquant.
"""
import pathlib
import struct
import subprocess
import sys
import zlib

SIZE = 32
COLOURS = 16
OPAQUE_FROM = 128  # alpha at which a smooth edge pixel counts as covered
HERE = pathlib.Path(__file__).resolve().parent
SOURCE = HERE / "callcost.svg"
TARGET = HERE / "callcost-32.png"
SIGNATURE = b"\x89PNG\r\n\x1a\n"


def chunks(png):
    """Yields (type, data) of each chunk of a PNG file's bytes."""
    if not png.startswith(SIGNATURE):
        sys.exit("not a PNG file")
    pos = len(SIGNATURE)
    while pos < len(png):
        (length,) = struct.unpack(">I", png[pos:pos + 4])
        yield png[pos + 4:pos + 8], png[pos + 8:pos + 8 + length]
        pos += 12 + length


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def paeth(left, up, up_left):
    estimate = left + up - up_left
    distances = (abs(estimate - left), abs(estimate - up), abs(estimate - up_left))
    return (left, up, up_left)[distances.index(min(distances))]


def unfilter(line, previous, kind, step):
    """Undoes one scanline's PNG filter in place."""
    for i, value in enumerate(line):
        left = line[i - step] if i >= step else 0
        up = previous[i]
        up_left = previous[i - step] if i >= step else 0
        predictor = (0, left, up, (left + up) // 2, paeth(left, up, up_left))[kind]
        line[i] = (value + predictor) & 0xFF


def read_rgba(png):
    """Returns the rows of an 8-bit, non-interlaced RGBA PNG as bytearrays."""
    header = b""
    data = b""
    for kind, body in chunks(png):
        if kind == b"IHDR":
            header = body
        elif kind == b"IDAT":
            data += body
    width, height, depth, colour_type, _, _, interlace = struct.unpack(">IIBBBBB", header)
    if (depth, colour_type, interlace) != (8, 6, 0):
        sys.exit("rsvg-convert gave an unexpected PNG format")
    stride = 4 * width
    raw = zlib.decompress(data)
    rows = []
    previous = bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        line = bytearray(raw[start + 1:start + 1 + stride])
        unfilter(line, previous, raw[start], 4)
        rows.append(line)
        previous = line
    return width, height, rows


def write_rgba(width, height, rows):
    raw = b"".join(b"\0" + bytes(row) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (SIGNATURE + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def binary_alpha(rows):
    """Makes every pixel opaque or fully transparent (transparent as 0,0,0,0)."""
    for row in rows:
        for x in range(0, len(row), 4):
            covered = row[x + 3] >= OPAQUE_FROM
            row[x:x + 4] = row[x:x + 3] + b"\xff" if covered else b"\0\0\0\0"


def render():
    return subprocess.run(
        ["rsvg-convert", "--width", str(SIZE), "--height", str(SIZE), str(SOURCE)],
        check=True, capture_output=True).stdout


def quantise(png):
    return subprocess.run(
        ["pngquant", "--nofs", "--strip", "--speed", "1", str(COLOURS), "-"],
        input=png, check=True, capture_output=True).stdout


def check(png):
    """Stops unless png is a SIZE x SIZE palette image fit for the icon."""
    found = {kind: body for kind, body in chunks(png)}
    width, height, depth, colour_type = struct.unpack(">IIBB", found[b"IHDR"][:10])
    entries = len(found[b"PLTE"]) // 3
    alphas = found.get(b"tRNS", b"")
    problems = []
    if (width, height) != (SIZE, SIZE):
        problems.append(f"size {width}x{height}")
    if colour_type != 3 or depth > 4:
        problems.append(f"colour type {colour_type}, depth {depth}")
    if entries > COLOURS:
        problems.append(f"{entries} palette entries")
    if any(alpha not in (0, 255) for alpha in alphas) or alphas.count(0) > 1:
        problems.append(f"transparency {list(alphas)}")
    if problems:
        sys.exit("unfit icon: " + ", ".join(problems))
    return entries, depth


def main():
    width, height, rows = read_rgba(render())
    binary_alpha(rows)
    png = quantise(write_rgba(width, height, rows))
    entries, depth = check(png)
    TARGET.write_bytes(png)
    print(f"{TARGET.name}: {width}x{height}, {entries} palette entries, {depth}-bit")


if __name__ == "__main__":
    main()
