#!/usr/bin/env python3
"""A 20 MB package for the start-up benchmark: a copy of the given package whose game
style sheet (config/style.png) is replaced by a 5 MB picture of noise and which holds
three more such pictures; the INI text and the main picture stay as they were, so
start-up has the same work to do and only more package around it.
Usage: big_package.py IN.zip OUT.zip"""

import random
import struct
import sys
import zipfile
import zlib

SIDE = 1150  # 1150 x 1150 RGBA, about 5 MB of pixels that do not compress


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def noise_png(seed):
    rng = random.Random(seed)
    rows = b"".join(b"\0" + rng.randbytes(SIDE * 4) for _ in range(SIDE))
    header = struct.pack(">IIBBBBB", SIDE, SIDE, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 1)) +
            chunk(b"IEND", b""))


def main(source, target):
    with zipfile.ZipFile(source) as z:
        items = {name: z.read(name) for name in z.namelist()}
    items["config/style.png"] = noise_png(1)
    for n in range(3):
        items[f"config/extra{n + 1}.png"] = noise_png(n + 2)
    with zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED) as z:
        for name, data in items.items():
            z.writestr(name, data)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
