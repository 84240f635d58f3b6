#!/usr/bin/env python3
"""make_cursor.py SOURCE OUTPUT: turns a 32 x 32 text drawing into a monochrome .cur file.

The source holds a comment line, a line "hotspot X Y" and 32 rows of 32 characters:
'#' black, 'o' white, '.' transparent (x and y counted from the top left corner).
"""
import struct
import sys


def read_drawing(path):
    rows, hotspot = [], None
    with open(path, encoding="ascii") as f:
        for line in f:
            line = line.rstrip("\n")
            if hotspot is None and line.startswith("# "):
                continue  # the comment line
            if line.startswith("hotspot "):
                hotspot = tuple(int(v) for v in line.split()[1:3])
                continue
            rows.append(line)
    if hotspot is None or len(rows) != 32 or any(len(r) != 32 or set(r) - set("#o.") for r in rows):
        sys.exit(f"{path}: expected a hotspot line and 32 rows of 32 characters of '#', 'o', '.'")
    return rows, hotspot


def bitmap_rows(rows, bit_of):
    """1-bit rows, bottom-up as a DIB stores them, each 4 bytes wide."""
    data = bytearray()
    for row in reversed(rows):
        value = 0
        for x, c in enumerate(row):
            if bit_of(c):
                value |= 1 << (31 - x)
        data += struct.pack(">I", value)
    return bytes(data)


def main():
    source, output = sys.argv[1], sys.argv[2]
    rows, (hx, hy) = read_drawing(source)
    # XOR bit 1 = white; AND bit 1 = transparent.
    xor = bitmap_rows(rows, lambda c: c == "o")
    mask = bitmap_rows(rows, lambda c: c == ".")
    header = struct.pack("<IiiHHIIiiII", 40, 32, 64, 1, 1, 0, len(xor) + len(mask), 0, 0, 2, 2)
    palette = struct.pack("<II", 0x000000, 0xFFFFFF)
    image = header + palette + xor + mask
    directory = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", 32, 32, 2, 0, hx, hy, len(image), 6 + 16)
    with open(output, "wb") as f:
        f.write(directory + entry + image)


if __name__ == "__main__":
    main()
