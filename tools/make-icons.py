#!/usr/bin/env python3
"""Draws the icons of LINKWELL.KVX, Linkwell.exe and Vantrope.exe: each .ico holds 32x32 and
16x16 images at 256 and at 16 colours. A coloured archive box with a short label.

    tools/make-icons.py <resources folder>
"""
import os
import struct
import sys

# The 16 standard VGA colours; the 256-colour palette starts with them.
VGA = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
       (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
       (255, 0, 255), (0, 255, 255), (255, 255, 255)]
BLACK, GREY, WHITE, SILVER = 0, 8, 15, 7

# 3x5 letters for the labels.
FONT = {
    'A': ["010", "101", "111", "101", "101"], 'B': ["110", "101", "110", "101", "110"],
    'C': ["011", "100", "100", "100", "011"], 'E': ["111", "100", "110", "100", "111"],
    'G': ["011", "100", "101", "101", "011"], 'H': ["101", "101", "111", "101", "101"],
    'I': ["111", "010", "010", "010", "111"], 'J': ["001", "001", "001", "101", "010"],
    'K': ["101", "110", "100", "110", "101"], 'L': ["100", "100", "100", "100", "111"],
    'P': ["110", "101", "110", "100", "100"], 'R': ["110", "101", "110", "101", "101"],
    'T': ["111", "010", "010", "010", "010"], 'V': ["101", "101", "101", "101", "010"],
    'W': ["101", "101", "111", "111", "101"], 'X': ["101", "101", "010", "101", "101"],
    'Y': ["101", "101", "010", "010", "010"], 'Z': ["111", "001", "010", "100", "111"],
    '1': ["010", "110", "010", "010", "111"], '7': ["111", "001", "010", "010", "010"],
    '*': ["000", "101", "010", "101", "000"],
}

# file, label, body colour (VGA index), lid colour
ICONS = [
    ("linkwell/etc.ico", "ETC", 8, 7), ("linkwell/split.ico", "JAK", 5, 13), ("linkwell/plugin.ico", "KVX", 4, 12),
    ("linkwell/lha.ico", "LZH", 1, 9), ("linkwell/zip.ico", "ZIP", 3, 11), ("linkwell/cab.ico", "CAB", 2, 10),
    ("linkwell/tar.ico", "TAR", 6, 14), ("linkwell/bga.ico", "BGA", 4, 14), ("linkwell/yz1.ico", "YZ1", 2, 11),
    ("linkwell/arj.ico", "ARJ", 1, 11), ("linkwell/gca.ico", "GCA", 5, 14), ("linkwell/rar.ico", "RAR", 5, 9),
    ("linkwell/ace.ico", "ACE", 3, 10), ("linkwell/7zip.ico", "7Z", 12, 14),
    ("launchers/linkwell.ico", "LW", 4, 11), ("launchers/vantrope.ico", "VT", 2, 15),
]


def draw(size, label, body, lid):
    """Pixels (VGA indexes) and transparency of one image, top row first."""
    px = [[None] * size for _ in range(size)]
    m = 1 if size == 16 else 2
    top = size // 4
    for y in range(top, size - m):
        for x in range(m, size - m):
            edge = y in (top, size - m - 1) or x in (m, size - m - 1)
            px[y][x] = BLACK if edge else body
    for y in range(top - m * 2, top + 1):          # the lid
        for x in range(m - 1 if m > 1 else 0, size - m + 1):
            edge = y in (top - m * 2, top) or x in (max(m - 1, 0), size - m)
            px[y][x] = BLACK if edge else lid
    if size == 32:                                 # a label plate with the letters
        width = 4 * len(label) + 1
        x0, y0 = (size - width) // 2, top + 6
        for y in range(y0 - 1, y0 + 7):
            for x in range(x0 - 1, x0 + width + 1):
                px[y][x] = BLACK if y in (y0 - 1, y0 + 6) or x in (x0 - 1, x0 + width) else WHITE
        for i, ch in enumerate(label):
            for r, row in enumerate(FONT[ch]):
                for c, bit in enumerate(row):
                    if bit == "1":
                        px[y0 + r][x0 + 1 + 4 * i + c] = BLACK
        for x in range(4, size - 4, 3):            # a strap
            px[size - 7][x] = SILVER
    else:
        for x in range(4, size - 4):
            px[top + 5][x] = WHITE
    return px


def encode(px, bpp):
    size = len(px)
    colours = 256 if bpp == 8 else 16
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, bpp, 0, 0, 0, 0, colours, 0)
    palette = b"".join(struct.pack("BBBB", b, g, r, 0) for (r, g, b) in
                       (VGA + [(i, i, i) for i in range(0, 240)])[:colours])
    xor = b""
    for row in reversed(px):
        values = [v if v is not None else 0 for v in row]
        if bpp == 8:
            line = bytes(values)
        else:
            line = bytes((values[i] << 4) | values[i + 1] for i in range(0, size, 2))
        xor += line + b"\0" * ((4 - len(line) % 4) % 4)
    mask = b""
    for row in reversed(px):
        bits = 0
        line = b""
        for i, v in enumerate(row):
            bits = (bits << 1) | (1 if v is None else 0)
            if i % 8 == 7:
                line += bytes([bits])
                bits = 0
        mask += line + b"\0" * ((4 - len(line) % 4) % 4)
    return header + palette + xor + mask


def ico(label, body, lid):
    images = [(s, b, encode(draw(s, label, body, lid), b)) for b in (8, 4) for s in (32, 16)]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, bpp, data in images:
        out += struct.pack("<BBBBHHII", size, size, 0 if bpp == 8 else 16, 0, 1, bpp, len(data), offset)
        offset += len(data)
    return out + b"".join(d for _, _, d in images)


if __name__ == "__main__":
    root = sys.argv[1]
    for name, label, body, lid in ICONS:
        with open(os.path.join(root, name), "wb") as f:
            f.write(ico(label, body, lid))
