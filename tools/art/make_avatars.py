#!/usr/bin/env python3
"""Writes the stand-in players' pictures to tests/fixtures/website/pictures/ as 120 x 120 PNG files:
simple friendly faces (hair, eyes, a smile, sometimes glasses) on pastel grounds, one per player of
tests/fixtures/website/users.json that has a picture. The stand-in website serves them as the
website's picture folder, "/sites/default/files/pictures/".

Drawn from circles, ellipses and rectangles, each pixel sampled 4 x 4 times for smooth edges; only
the standard library is needed.

Run from anywhere: python3 tools/art/make_avatars.py
"""

import struct
import zlib
from pathlib import Path

OUT = Path(__file__).resolve().parents[2] / "tests" / "fixtures" / "website" / "pictures"
SIZE = 120
SAMPLES = 4


def rgb(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


# Shapes: a bounding box (x0, y0, x1, y1) and a test of a point.
def ellipse(cx, cy, rx, ry, below=None, above=None):
    def inside(x, y):
        if below is not None and y < below:
            return False
        if above is not None and y > above:
            return False
        return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1
    return (cx - rx, cy - ry, cx + rx, cy + ry), inside


def ring(cx, cy, r0, r1, below=None):
    def inside(x, y):
        if below is not None and y < below:
            return False
        d = (x - cx) ** 2 + (y - cy) ** 2
        return r0 * r0 <= d <= r1 * r1
    return (cx - r1, cy - r1, cx + r1, cy + r1), inside


def rect(x0, y0, x1, y1):
    return (x0, y0, x1, y1), lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


class Canvas:
    def __init__(self, ground):
        self.pixels = [[list(ground) for _ in range(SIZE)] for _ in range(SIZE)]

    def paint(self, shape, colour, alpha=1.0):
        (x0, y0, x1, y1), inside = shape
        colour = rgb(colour)
        for py in range(max(0, int(y0) - 1), min(SIZE, int(y1) + 2)):
            for px in range(max(0, int(x0) - 1), min(SIZE, int(x1) + 2)):
                hits = sum(inside(px + (i + 0.5) / SAMPLES, py + (j + 0.5) / SAMPLES)
                           for i in range(SAMPLES) for j in range(SAMPLES))
                if hits:
                    a = alpha * hits / (SAMPLES * SAMPLES)
                    pixel = self.pixels[py][px]
                    for c in range(3):
                        pixel[c] = pixel[c] * (1 - a) + colour[c] * a

    def png(self):
        raw = b"".join(b"\0" + bytes(int(round(v)) for p in row for v in p) for row in self.pixels)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 2, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
                + chunk(b"IEND", b""))


def face(ground, skin, hair, shirt, style, glasses=False):
    """A head and shoulders. style: "short", "long" or "bun"."""
    canvas = Canvas(rgb(ground))
    if style == "long":
        canvas.paint(ellipse(60, 58, 37, 40), hair)
        canvas.paint(rect(23, 58, 97, 104), hair)
    canvas.paint(ellipse(60, 132, 48, 36), shirt)
    canvas.paint(rect(52, 80, 68, 100), skin)
    canvas.paint(ellipse(60, 98, 12, 5), "#000000", 0.12)
    canvas.paint(ellipse(31, 60, 5, 7), skin)
    canvas.paint(ellipse(89, 60, 5, 7), skin)
    canvas.paint(ellipse(60, 58, 28, 32), skin)
    if style == "bun":
        canvas.paint(ellipse(60, 20, 12, 11), hair)
    # The hair over the forehead: the top of a slightly larger head, with a parting.
    canvas.paint(ellipse(60, 52, 31, 30, above=42), hair)
    canvas.paint(ellipse(48, 43, 16, 8), hair)
    canvas.paint(ellipse(72, 42, 14, 6), hair)
    for x in (49, 71):
        canvas.paint(ellipse(x, 60, 3.4, 4.2), "#2A2420")
        canvas.paint(ellipse(x + 1, 58.5, 1.1, 1.1), "#FFFFFF")
    canvas.paint(ellipse(43, 71, 5.5, 3.2), "#FF6F7F", 0.35)
    canvas.paint(ellipse(77, 71, 5.5, 3.2), "#FF6F7F", 0.35)
    canvas.paint(ring(60, 66, 10.5, 13, below=70), "#8C3B3B")
    if glasses:
        for x in (49, 71):
            canvas.paint(ring(x, 60, 7.5, 9), "#333333")
        canvas.paint(rect(57, 59, 63, 61), "#333333")
    return canvas


# File name: ground, skin, hair, shirt, hair style, glasses.
PLAYERS = {
    "anna.png": ("#FCE3EC", "#F5D0B5", "#8E3B1E", "#E0607E", "long", False),
    "boris.png": ("#DCEBFA", "#EFC8A8", "#4A3222", "#3D6FB6", "short", True),
    "dana.png": ("#E6F4E1", "#C98E6A", "#2B2B2B", "#5BA35B", "bun", False),
    "egor.png": ("#FFF0D6", "#F2D3BC", "#D9B35A", "#D98A2B", "short", False),
    "zhanna.png": ("#EDE3FA", "#E8B894", "#1F1B1A", "#8A5BC7", "long", False),
    "ilya.png": ("#E0F5F5", "#F5D7C4", "#B5502A", "#2E8C8C", "short", True),
    "lena.png": ("#FDE9D9", "#F7D9C4", "#E0C070", "#C0504D", "bun", False),
}


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for name, (ground, skin, hair, shirt, style, glasses) in PLAYERS.items():
        (OUT / name).write_bytes(face(ground, skin, hair, shirt, style, glasses).png())


if __name__ == "__main__":
    main()
