#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors
"""Draws the PNG icons from callcost.svg: callcost-32.png, and
callcost-48.png to callcost-256.png for docks and software centres; and
callcost.ico, the Windows program's icon MAINICON, with all of them.

The 32 x 32 one is the window's icon with at most 16 colours: a palette PNG
whose only transparency is one fully transparent entry. Every pixel of the
smooth drawing is made either opaque or fully transparent, since a
16-colour icon has no partial transparency, and pngquant reduces the
colours to 16 without dithering, which would only add noise at this size.
The larger ones keep the drawing's smooth edges and full colour.

In callcost.ico the 32 x 32 one is a 4-bit bitmap with its 16 colours and a
transparency mask, as every Windows version reads it; 48 and 64 are 32-bit
bitmaps with alpha, and 128 and 256 are stored as their PNG files, as
Windows stores its large icons.

With --check nothing is written: the icons are drawn afresh and compared
with the files, and any that differ are named (exit status 1).

Needs rsvg-convert (librsvg2-bin), pngquant and Pillow (python3-pil).
"""
import io
import pathlib
import struct
import subprocess
import sys

from PIL import Image

WINDOW_SIZE = 32
WINDOW_COLOURS = 16
THEME_SIZES = (48, 64, 128, 256)
OPAQUE_FROM = 128  # alpha at which a smooth edge pixel counts as covered
HERE = pathlib.Path(__file__).resolve().parent
SOURCE = HERE / "callcost.svg"
WINDOWS_ICON = HERE / "callcost.ico"
PNG_IN_ICON_FROM = 128  # sizes stored in the .ico as PNG rather than bitmap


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


def bitmap_header(size, bits, image_bytes, colours):
    """A BITMAPINFOHEADER for an icon image: the height counts the colour
    rows and the mask rows."""
    return struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, bits, 0, image_bytes, 0, 0, colours, 0)


def row_bytes(bits_per_row):
    return (bits_per_row + 31) // 32 * 4


def and_mask(size, transparent):
    """The transparency mask, bottom row first: a set bit lets the screen
    through."""
    stride = row_bytes(size)
    mask = bytearray()
    for y in reversed(range(size)):
        row = bytearray(stride)
        for x in range(size):
            if transparent(x, y):
                row[x // 8] |= 0x80 >> (x % 8)
        mask += row
    return bytes(mask)


def four_bit_icon(png):
    """The 16-colour image as a 4-bit icon bitmap: its palette, with the
    transparent entry black, its pixels and its mask."""
    image = Image.open(io.BytesIO(png))
    palette = image.getpalette()[:3 * WINDOW_COLOURS]
    palette += [0] * (3 * WINDOW_COLOURS - len(palette))
    alphas = image.info.get("transparency", b"")
    alphas = alphas if isinstance(alphas, bytes) else bytes([255] * alphas + [0])
    transparent_entries = {index for index, alpha in enumerate(alphas) if alpha == 0}
    quads = bytearray()
    for index in range(WINDOW_COLOURS):
        red, green, blue = palette[3 * index:3 * index + 3]
        quads += bytes([0, 0, 0, 0]) if index in transparent_entries else bytes([blue, green, red, 0])
    size = image.size[0]
    pixels = image.load()
    stride = row_bytes(4 * size)
    colour = bytearray()
    for y in reversed(range(size)):
        row = bytearray(stride)
        for x in range(size):
            index = 0 if pixels[x, y] in transparent_entries else pixels[x, y]
            row[x // 2] |= index << (4 if x % 2 == 0 else 0)
        colour += row
    mask = and_mask(size, lambda x, y: pixels[x, y] in transparent_entries)
    body = bytes(quads) + bytes(colour) + mask
    return bitmap_header(size, 4, len(colour) + len(mask), WINDOW_COLOURS) + body


def true_colour_icon(png):
    """A smooth image as a 32-bit icon bitmap with alpha, and the mask of
    its fully transparent pixels."""
    image = Image.open(io.BytesIO(png)).convert("RGBA")
    size = image.size[0]
    pixels = image.load()
    colour = bytearray()
    for y in reversed(range(size)):
        for x in range(size):
            red, green, blue, alpha = pixels[x, y]
            colour += bytes([blue, green, red, alpha])
    mask = and_mask(size, lambda x, y: pixels[x, y][3] == 0)
    return bitmap_header(size, 32, len(colour) + len(mask), 0) + bytes(colour) + mask


def windows_icon(images):
    """The .ico file of (size, PNG bytes) images, smallest first."""
    entries = []
    for size, png in images:
        if size == WINDOW_SIZE:
            entries.append((size, WINDOW_COLOURS, 4, four_bit_icon(png)))
        elif size >= PNG_IN_ICON_FROM:
            entries.append((size, 0, 32, png))
        else:
            entries.append((size, 0, 32, true_colour_icon(png)))
    header = struct.pack("<HHH", 0, 1, len(entries))
    offset = len(header) + 16 * len(entries)
    directory = b""
    data = b""
    for size, colours, bits, body in entries:
        side = size if size < 256 else 0  # 256 is written as 0
        directory += struct.pack("<BBBBHHII", side, side, colours, 0, 1, bits, len(body), offset + len(data))
        data += body
    return header + directory + data


def icons():
    """Yields (size, PNG bytes, description) of each icon."""
    png = quantise(png_bytes(binary_alpha(render(WINDOW_SIZE))))
    yield WINDOW_SIZE, png, check_window_icon(png)
    for size in THEME_SIZES:
        yield size, png_bytes(render(size)), "RGBA"


def files():
    """Yields (path, bytes, description) of each file drawn."""
    images = []
    for size, png, description in icons():
        images.append((size, png))
        yield target(size), png, f"{size}x{size}, {description}"
    sizes = ", ".join(str(size) for size, _ in images)
    yield WINDOWS_ICON, windows_icon(images), f"MAINICON, {sizes}"


def main():
    checking = sys.argv[1:] == ["--check"]
    if sys.argv[1:] not in ([], ["--check"]):
        sys.exit("usage: render-icons.py [--check]")
    stale = []
    for path, content, description in files():
        if checking:
            if not path.exists() or path.read_bytes() != content:
                stale.append(path.name)
        else:
            path.write_bytes(content)
            print(f"{path.name}: {description}")
    if stale:
        sys.exit("not as callcost.svg draws them (run resources/render-icons.py): " + ", ".join(stale))


if __name__ == "__main__":
    main()
