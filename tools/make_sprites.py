#!/usr/bin/env python3
"""Draws the program's sprites and their masks as bitmap files.

  sprsat.bmp / sprsat_msk.bmp  four 12 x 12 satellite frames side by side:
                               current satellite lit, current in shadow,
                               other satellite lit, other in shadow
  spreye.bmp / spreye_msk.bmp  the observer, one 12 x 12 frame

Current satellites are warm (yellow and red), others cool (cyan and white);
a satellite in shadow keeps its shape in dark colours with a light outline,
so it stays visible on a dark sky. The pictures are 24-bit and black where
transparent; the masks are 1-bit, white where transparent.

Usage: python3 tools/make_sprites.py [output folder, default assets/]
"""
import os
import struct
import sys

SATELLITE = [
    "............",
    "kkkk....kkkk",
    "kPPk....kPPk",
    "kPPk.kk.kPPk",
    "kPPkkBBkkPPk",
    "kPPSBBBBSPPk",
    "kPPSBBBBSPPk",
    "kPPkkBBkkPPk",
    "kPPk.kk.kPPk",
    "kPPk....kPPk",
    "kkkk....kkkk",
    "............",
]

EYE = [
    "............",
    "............",
    "....kkkk....",
    "..kkWWWWkk..",
    ".kWWWIIWWWk.",
    "kWWWIKKIWWWk",
    "kWWWIKKIWWWk",
    ".kWWWIIWWWk.",
    "..kkWWWWkk..",
    "....kkkk....",
    "............",
    "............",
]

# Colours of the letters in each frame; '.' is transparent.
SATELLITE_FRAMES = [
    {"k": (0, 0, 0), "P": (255, 255, 0), "B": (255, 0, 0), "S": (255, 0, 0)},             # current, lit
    {"k": (192, 192, 192), "P": (86, 86, 0), "B": (135, 0, 0), "S": (135, 0, 0)},         # current, shadow
    {"k": (0, 0, 0), "P": (0, 255, 255), "B": (255, 255, 255), "S": (255, 255, 255)},     # other, lit
    {"k": (192, 192, 192), "P": (0, 86, 86), "B": (86, 86, 86), "S": (86, 86, 86)},       # other, shadow
]

EYE_FRAMES = [{"k": (0, 0, 0), "W": (255, 255, 255), "I": (0, 135, 255), "K": (0, 0, 0)}]


def strip(art, frames):
    """Rows of (r, g, b) or None for transparent, frames side by side."""
    rows = []
    for line in art:
        row = []
        for colours in frames:
            row.extend(None if ch == "." else colours[ch] for ch in line)
        rows.append(row)
    return rows


def bmp(width, height, bit_count, table, row_bytes):
    """A bitmap file with rows given top first, stored bottom-up."""
    pixels = b"".join(row_bytes(y) for y in reversed(range(height)))
    offset = 14 + 40 + 4 * len(table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bit_count, 0, len(pixels), 2835, 2835, len(table), 0)
    colours = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in table)
    return header + info + colours + pixels


def pad(data):
    return data + b"\0" * (-len(data) % 4)


def picture_file(rows):
    def row_bytes(y):
        return pad(b"".join(struct.pack("<BBB", *reversed(p or (0, 0, 0))) for p in rows[y]))
    return bmp(len(rows[0]), len(rows), 24, [], row_bytes)


def mask_file(rows):
    def row_bytes(y):
        bits = [1 if p is None else 0 for p in rows[y]]
        bits += [0] * (-len(bits) % 8)
        return pad(bytes(int("".join(map(str, bits[i:i + 8])), 2) for i in range(0, len(bits), 8)))
    return bmp(len(rows[0]), len(rows), 1, [(0, 0, 0), (255, 255, 255)], row_bytes)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets")
    for name, art, frames in (("sprsat", SATELLITE, SATELLITE_FRAMES), ("spreye", EYE, EYE_FRAMES)):
        rows = strip(art, frames)
        for suffix, data in (("", picture_file(rows)), ("_msk", mask_file(rows))):
            path = os.path.join(folder, f"{name}{suffix}.bmp")
            with open(path, "wb") as f:
                f.write(data)
            print("wrote", path)


if __name__ == "__main__":
    main()
