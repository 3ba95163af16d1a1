#!/usr/bin/env python3
"""Draws QUORVAN.EXE's icons into resources/quorvan/: the program icon and the fourteen
archive-type icons, each 32x32 and 16x16. The program icon has 16- and 256-colour images,
SUB_1_ALL_OLD 16-colour images only, every other icon 16-colour and 24-bit images.

    tools/make-quorvan-icons.py [output folder]
"""
import os
import struct
import sys

# The sixteen colours of the 16-colour images (the standard VGA set).
VGA = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
       (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
       (255, 0, 255), (0, 255, 255), (255, 255, 255)]

# Resource name, file, band colour, band text (drawn as blocks), formats.
ICONS = [
    ("MAINICON", "main.ico", (0, 0, 128), "Q", ("4", "8")),
    ("SUB_1_ALL_OLD", "sub_1_all_old.ico", (128, 128, 128), "", ("4",)),
    ("SUB_2_ALL_NEW", "sub_2_all_new.ico", (0, 128, 128), "", ("4", "24")),
    ("SUB_3_LZH", "sub_3_lzh.ico", (0, 0, 255), "L", ("4", "24")),
    ("SUB_4_ZIP", "sub_4_zip.ico", (255, 255, 0), "Z", ("4", "24")),
    ("SUB_5_ARJ", "sub_5_arj.ico", (0, 128, 0), "A", ("4", "24")),
    ("SUB_6_CAB", "sub_6_cab.ico", (128, 0, 0), "C", ("4", "24")),
    ("SUB_7_TAR", "sub_7_tar.ico", (128, 128, 0), "T", ("4", "24")),
    ("SUB_8_RAR", "sub_8_rar.ico", (128, 0, 128), "R", ("4", "24")),
    ("SUB_9_ACE", "sub_9_ace.ico", (0, 255, 255), "E", ("4", "24")),
    ("SUB_A_YZ1", "sub_a_yz1.ico", (255, 0, 255), "Y", ("4", "24")),
    ("SUB_B_ISH", "sub_b_ish.ico", (0, 255, 0), "I", ("4", "24")),
    ("SUB_C_BGA", "sub_c_bga.ico", (255, 0, 0), "B", ("4", "24")),
    ("SUB_D_CUBE", "sub_d_cube.ico", (0, 128, 128), "D", ("4", "24")),
    ("SUB_E_JAK", "sub_e_jak.ico", (0, 0, 128), "J", ("4", "24")),
]

# 3x5 block letters.
GLYPHS = {
    "Q": ["111", "101", "101", "111", "001"], "L": ["100", "100", "100", "100", "111"],
    "Z": ["111", "001", "010", "100", "111"], "A": ["010", "101", "111", "101", "101"],
    "C": ["111", "100", "100", "100", "111"], "T": ["111", "010", "010", "010", "010"],
    "R": ["110", "101", "110", "101", "101"], "E": ["111", "100", "111", "100", "111"],
    "Y": ["101", "101", "010", "010", "010"], "I": ["111", "010", "010", "010", "111"],
    "B": ["110", "101", "110", "101", "110"], "D": ["110", "101", "101", "101", "110"],
    "J": ["001", "001", "001", "101", "111"],
}


def picture(size, band, letter):
    """A page with a folded corner, a coloured band and a block letter; None is transparent."""
    px = [[None] * size for _ in range(size)]
    left, right, top, bottom = size // 8, size - size // 8 - 1, 0, size - 1
    fold = size // 4
    for y in range(top, bottom + 1):
        for x in range(left, right + 1):
            if x > right - fold + (y - top) and y - top < fold:
                continue
            edge = x in (left, right) or y in (top, bottom) or (y - top < fold and x == right - fold + (y - top))
            px[y][x] = (0, 0, 0) if edge else (255, 255, 255)
    band_top, band_bottom = size // 2, size // 2 + size // 4
    for y in range(band_top, band_bottom):
        for x in range(left + 1, right):
            px[y][x] = band
    if letter:
        scale = max(1, size // 16)
        glyph = GLYPHS[letter]
        gx = left + 2 * scale
        gy = band_top + (band_bottom - band_top - 5 * scale) // 2
        light = sum(band) > 400
        ink = (0, 0, 0) if light else (255, 255, 255)
        for row, bits in enumerate(glyph):
            for col, bit in enumerate(bits):
                if bit == "1":
                    for dy in range(scale):
                        for dx in range(scale):
                            px[gy + row * scale + dy][gx + col * scale + dx] = ink
    return px


def nearest(palette, colour):
    return min(range(len(palette)), key=lambda i: sum((a - b) ** 2 for a, b in zip(palette[i], colour)))


def palette256(pixels):
    colours = sorted({c for row in pixels for c in row if c is not None})
    return (colours + VGA + [(0, 0, 0)] * 256)[:256]


def image(pixels, depth):
    size = len(pixels)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, depth, 0, 0, 0, 0, 0, 0)
    data = bytearray()
    palette = []
    if depth == 4:
        palette = VGA
    elif depth == 8:
        palette = palette256(pixels)
    for r, g, b in palette:
        data += bytes((b, g, r, 0))
    for y in range(size - 1, -1, -1):            # bottom-up rows
        row = bytearray()
        if depth == 24:
            for c in pixels[y]:
                r, g, b = c or (0, 0, 0)
                row += bytes((b, g, r))
        elif depth == 8:
            row += bytes(nearest(palette, c or (0, 0, 0)) for c in pixels[y])
        else:
            idx = [nearest(palette, c or (0, 0, 0)) for c in pixels[y]]
            row += bytes((idx[i] << 4) | idx[i + 1] for i in range(0, size, 2))
        row += b"\0" * (-len(row) % 4)
        data += row
    for y in range(size - 1, -1, -1):            # the AND mask: 1 is transparent
        bits = 0
        row = bytearray()
        for x in range(size):
            bits = (bits << 1) | (1 if pixels[y][x] is None else 0)
            if x % 8 == 7:
                row.append(bits)
                bits = 0
        row += b"\0" * (-len(row) % 4)
        data += row
    return header + bytes(data)


def icon(band, letter, formats):
    entries = []
    for depth in formats:
        for size in (32, 16):
            entries.append((size, int(depth), image(picture(size, band, letter), int(depth))))
    out = struct.pack("<HHH", 0, 1, len(entries))
    offset = 6 + 16 * len(entries)
    for size, depth, data in entries:
        colours = 16 if depth == 4 else 0
        out += struct.pack("<BBBBHHII", size, size, colours, 0, 1, depth, len(data), offset)
        offset += len(data)
    for _, _, data in entries:
        out += data
    return out


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "resources", "quorvan")
    for _, name, band, letter, formats in ICONS:
        with open(os.path.join(folder, name), "wb") as f:
            f.write(icon(band, letter, formats))
    with open(os.path.join(folder, "icons.rc"), "w", encoding="utf-8") as f:
        f.write("// QUORVAN.EXE's icon groups, drawn by tools/make-quorvan-icons.py. Their names sort in\n"
                "// the order of their icon index (0 to 14), which is the order the resource compiler\n"
                "// gives named groups; no other named icon group may sort in front of them.\n")
        for resource, name, _, _, _ in ICONS:
            f.write(f'{resource} ICON "{name}"\n')


if __name__ == "__main__":
    main()
