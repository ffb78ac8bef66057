#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the 16, 24 and 32 pixel application icons pixel by pixel.

The larger sizes are rendered from kodrel.svg with rsvg-convert; at these three
sizes a rendering blurs the strokes, so the letter "A" and the digits "01" are
drawn here on the pixel grid, on the same blue tile, with an 8-colour palette.
Run it from anywhere; it rewrites the three PNG files beside this script.
"""
import os
import struct
import zlib

PALETTE = {
    ".": (0, 0, 0, 0),
    "K": (0x0F, 0x2F, 0x5C, 255),
    "W": (0xFF, 0xFF, 0xFF, 255),
    "Y": (0xFF, 0xC8, 0x45, 255),
}
BLUES = [(0x2F, 0x6F, 0xC0), (0x29, 0x64, 0xB0), (0x22, 0x57, 0x9E), (0x1B, 0x4A, 0x8C)]
for i, rgb in enumerate(BLUES):
    PALETTE[str(i)] = rgb + (255,)

# The border of the tile's top-left corner, row by row: (row, first column, last column), where
# None as last column draws the whole row up to its mirror. The other corners mirror these rows.
CORNERS = {
    16: [(0, 1, None)],
    24: [(0, 2, None), (1, 1, 1)],
    32: [(0, 3, None), (1, 1, 2), (2, 1, 1)],
}

GLYPHS = {
    16: [
        (4, 2, "W", ["...WW...",
                     "..WWWW..",
                     ".WW..WW.",
                     ".WWWWWW.",
                     "WW....WW",
                     "WW....WW"]),
        (3, 9, "Y", [".YYY.",
                     "YY.YY",
                     "YY.YY",
                     "YY.YY",
                     ".YYY."]),
        (10, 9, "Y", [".YY",
                      "YYY",
                      ".YY",
                      ".YY",
                      ".YY"]),
    ],
    24: [
        (6, 2, "W", [".....WW.....",
                     "....WWWW....",
                     "....WWWW....",
                     "...WW..WW...",
                     "...WW..WW...",
                     "..WW....WW..",
                     "..WWWWWWWW..",
                     ".WWWWWWWWWW.",
                     ".WW......WW.",
                     "WW........WW",
                     "WW........WW"]),
        (5, 14, "Y", [".YYYYY.",
                      "YYYYYYY",
                      "YY...YY",
                      "YY...YY",
                      "YY...YY",
                      "YY...YY",
                      "YYYYYYY",
                      ".YYYYY."]),
        (14, 14, "Y", ["..YY",
                       ".YYY",
                       "YYYY",
                       "..YY",
                       "..YY",
                       "..YY",
                       "..YY",
                       "..YY"]),
    ],
    32: [
        (8, 3, "W", ["......WWWW......",
                     "......WWWW......",
                     ".....WWWWWW.....",
                     ".....WWWWWW.....",
                     "....WWW..WWW....",
                     "....WWW..WWW....",
                     "...WWW....WWW...",
                     "...WWW....WWW...",
                     "..WWW......WWW..",
                     "..WWWWWWWWWWWW..",
                     ".WWWWWWWWWWWWWW.",
                     ".WWW........WWW.",
                     "WWW..........WWW",
                     "WWW..........WWW"]),
        (6, 19, "Y", [".YYYYYYYY.",
                      "YYYYYYYYYY",
                      "YYY....YYY",
                      "YYY....YYY",
                      "YYY....YYY",
                      "YYY....YYY",
                      "YYY....YYY",
                      "YYY....YYY",
                      "YYYYYYYYYY",
                      ".YYYYYYYY."]),
        (19, 19, "Y", ["...YYY",
                       "..YYYY",
                       ".YYYYY",
                       "YY.YYY",
                       "Y..YYY",
                       "...YYY",
                       "...YYY",
                       "...YYY",
                       "...YYY",
                       "...YYY"]),
    ],
}


def tile(size):
    """The rounded blue tile with its dark border, as rows of palette keys."""
    last = size - 1
    rows = [[str(min(3, y * 4 // size))] * size for y in range(size)]
    for row in rows:
        row[0] = row[last] = "K"
    for y, first, end in CORNERS[size]:
        for line in (rows[y], rows[last - y]):
            for x in range(size):
                if x < first or x > last - first:
                    line[x] = "."
                elif end is None or x <= end or x >= last - end:
                    line[x] = "K"
    return rows


def draw(size):
    rows = tile(size)
    for left, top, ink, picture in GLYPHS[size]:
        for dy, line in enumerate(picture):
            for dx, key in enumerate(line):
                if key == ink:
                    rows[top + dy][left + dx] = ink
    return rows


def write_png(path, rows):
    keys = list(PALETTE)
    chunks = []

    def chunk(kind, data):
        body = kind + data
        chunks.append(struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body)))

    size = len(rows)
    chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 3, 0, 0, 0))
    chunk(b"PLTE", b"".join(bytes(PALETTE[k][:3]) for k in keys))
    chunk(b"tRNS", bytes(PALETTE[k][3] for k in keys))
    raw = b"".join(b"\0" + bytes(keys.index(k) for k in line) for line in rows)
    chunk(b"IDAT", zlib.compress(raw, 9))
    chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + b"".join(chunks))


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    for size in CORNERS:
        folder = os.path.join(here, "hicolor", f"{size}x{size}", "apps")
        os.makedirs(folder, exist_ok=True)
        write_png(os.path.join(folder, "kodrel.png"), draw(size))
