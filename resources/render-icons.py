#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors
"""Draws the PNG icons from callcost.svg: callcost-32.png, and
callcost-48.png to callcost-256.png for docks and software centres.

The 32 x 32 one is the window's icon with at most 16 colours: a palette PNG
whose only transparency is one fully transparent entry. Every pixel of the
smooth drawing is made either opaque or fully transparent, since a
16-colour icon has no partial transparency, and pngquant reduces the
colours to 16 without dithering, which would only add noise at this size.
The larger ones keep the drawing's smooth edges and full colour.

With --check nothing is written: the icons are drawn afresh and compared
with the files, and any that differ are named (exit status 1).

Needs rsvg-convert (librsvg2-bin), pngquant and Pillow (python3-pil).
"""
import io
import pathlib
import subprocess
import sys

from PIL import Image

WINDOW_SIZE = 32
WINDOW_COLOURS = 16
THEME_SIZES = (48, 64, 128, 256)
OPAQUE_FROM = 128  # alpha at which a smooth edge pixel counts as covered
HERE = pathlib.Path(__file__).resolve().parent
SOURCE = HERE / "callcost.svg"


def target(size):
    return HERE / f"callcost-{size}.png"


def render(size):
    """The drawing at size x size pixels, smooth, as an RGBA image."""
    png = subprocess.run(
        ["rsvg-convert", "--width", str(size), "--height", str(size), str(SOURCE)],
        check=True, capture_output=True).stdout
    return Image.open(io.BytesIO(png)).convert("RGBA")


def png_bytes(image):
    out = io.BytesIO()
    image.save(out, format="PNG", optimize=True)
    return out.getvalue()


def binary_alpha(image):
    """Every pixel opaque, or fully transparent as 0,0,0,0."""
    covered = image.getchannel("A").point(lambda alpha: 255 if alpha >= OPAQUE_FROM else 0)
    opaque = image.copy()
    opaque.putalpha(covered)
    result = Image.new("RGBA", image.size, (0, 0, 0, 0))
    result.paste(opaque, mask=covered)
    return result


def quantise(png):
    return subprocess.run(
        ["pngquant", "--nofs", "--strip", "--speed", "1", str(WINDOW_COLOURS), "-"],
        input=png, check=True, capture_output=True).stdout


def check_window_icon(png):
    """Stops unless png is the window's icon: WINDOW_SIZE square, a palette
    of at most WINDOW_COLOURS entries in at most 4 bits, one transparency."""
    image = Image.open(io.BytesIO(png))
    depth, colour_type = png[24], png[25]  # from the header chunk
    entries = len(image.getpalette() or []) // 3
    alphas = image.info.get("transparency", b"")
    alphas = alphas if isinstance(alphas, bytes) else bytes([255] * alphas + [0])
    problems = []
    if image.size != (WINDOW_SIZE, WINDOW_SIZE):
        problems.append(f"size {image.size[0]}x{image.size[1]}")
    if colour_type != 3 or depth > 4:
        problems.append(f"colour type {colour_type}, depth {depth}")
    if entries > WINDOW_COLOURS:
        problems.append(f"{entries} palette entries")
    if any(alpha not in (0, 255) for alpha in alphas) or alphas.count(0) > 1:
        problems.append(f"transparency {list(alphas)}")
    if problems:
        sys.exit("unfit window icon: " + ", ".join(problems))
    return f"{entries} palette entries, {depth}-bit"


def icons():
    """Yields (size, PNG bytes, description) of each icon."""
    png = quantise(png_bytes(binary_alpha(render(WINDOW_SIZE))))
    yield WINDOW_SIZE, png, check_window_icon(png)
    for size in THEME_SIZES:
        yield size, png_bytes(render(size)), "RGBA"


def main():
    checking = sys.argv[1:] == ["--check"]
    if sys.argv[1:] not in ([], ["--check"]):
        sys.exit("usage: render-icons.py [--check]")
    stale = []
    for size, png, description in icons():
        path = target(size)
        if checking:
            if not path.exists() or path.read_bytes() != png:
                stale.append(path.name)
        else:
            path.write_bytes(png)
            print(f"{path.name}: {size}x{size}, {description}")
    if stale:
        sys.exit("not as callcost.svg draws them (run resources/render-icons.py): " + ", ".join(stale))


if __name__ == "__main__":
    main()
