#!/usr/bin/env python3
"""Says whether a PNG screenshot is a drawn picture: at least MIN_COLOURS colours, and no one colour
over MAX_SHARE of the pixels (a blank, cleared or one-colour frame fails). Exit status 0 when it
is, 1 when it is not, 2 when the file is no 8-bit PNG. Usage: png_drawn.py FILE [MIN_SIZE]
(MIN_SIZE: the least width and height, default 100)."""
import struct
import sys
import zlib
from collections import Counter

MIN_COLOURS = 64
MAX_SHARE = 0.9
CHANNELS = {0: 1, 2: 3, 4: 2, 6: 4}  # PNG colour type -> samples a pixel (palettes not used here)


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    pos, idat, header = 8, b"", None
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
        pos += 12 + length
    if header is None:
        raise ValueError("no image header")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in CHANNELS or interlace:
        raise ValueError(f"unsupported PNG: depth {depth}, colour type {colour}, interlace {interlace}")
    bpp = CHANNELS[colour]
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, bpp, rows


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__, file=sys.stderr)
        return 2
    path, min_size = sys.argv[1], int(sys.argv[2]) if len(sys.argv) == 3 else 100
    try:
        width, height, bpp, rows = read_png(path)
    except (OSError, ValueError, zlib.error) as e:
        print(f"{path}: {e}", file=sys.stderr)
        return 2
    colours = Counter(row[i:i + bpp] for row in rows for i in range(0, len(row), bpp))
    share = colours.most_common(1)[0][1] / (width * height)
    verdict = width >= min_size and height >= min_size and len(colours) >= MIN_COLOURS and share <= MAX_SHARE
    print(f"{path}: {width} x {height}, {len(colours)} colours, the commonest on {share:.0%} of the pixels: "
          + ("a drawn picture" if verdict else "NOT a drawn picture"))
    return 0 if verdict else 1


if __name__ == "__main__":
    sys.exit(main())
