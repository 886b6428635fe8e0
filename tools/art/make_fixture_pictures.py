#!/usr/bin/env python3
"""Writes the stand-in website's player pictures to tests/fixtures/website/pictures/: small portrait
photographs (3:4, PNG) of the fixture players that have one, each a head and shoulders on a sky of its
own colour, so that a profile or a seat of the local run shows a picture rather than an empty box.

Run from anywhere: python3 tools/art/make_fixture_pictures.py
"""

import struct
import zlib

from artwork import REPO

OUT = REPO / "tests" / "fixtures" / "website" / "pictures"
W, H = 150, 200

# file: (sky at the top, sky at the bottom, skin, hair, clothes)
PICTURES = {
    "picture-1001.png": ((0xF6, 0xD3, 0xB0), (0xD9, 0x7B, 0x5A), (0xF1, 0xC7, 0xA8), (0x6B, 0x3A, 0x22), (0x2E, 0x7D, 0x6B)),
    "picture-2202.png": ((0x9C, 0xC9, 0xEE), (0x2F, 0x6F, 0xB0), (0xE8, 0xB9, 0x94), (0x3B, 0x2A, 0x1E), (0x33, 0x44, 0x55)),
    "picture-5505.png": ((0xE4, 0xD9, 0xF5), (0x7A, 0x5C, 0xB8), (0xF3, 0xD2, 0xBC), (0xC9, 0x9A, 0x3B), (0xB0, 0x3A, 0x5B)),
}


def mix(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def pixel(x, y, sky_top, sky_bottom, skin, hair, clothes):
    cx = W / 2
    # Shoulders: a wide ellipse rising from the bottom edge.
    if ((x - cx) / 68) ** 2 + ((y - 215) / 70) ** 2 <= 1:
        return clothes
    # Hair behind and above the head, then the head.
    head = ((x - cx) / 36) ** 2 + ((y - 88) / 45) ** 2
    if head <= 1 and y < 70:
        return hair
    if head <= 1:
        return skin
    if ((x - cx) / 41) ** 2 + ((y - 80) / 50) ** 2 <= 1 and y < 95:
        return hair
    # The neck.
    if abs(x - cx) < 14 and 120 <= y <= 150:
        return mix(skin, (0, 0, 0), 0.1)
    return mix(sky_top, sky_bottom, y / H)


def png(colours):
    rows = b"".join(b"\0" + bytes(c for x in range(W) for c in pixel(x, y, *colours)) for y in range(H))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for name, colours in PICTURES.items():
        (OUT / name).write_bytes(png(colours))


if __name__ == "__main__":
    main()
