"""Shared pieces of the client's vector artwork: the four suit shapes, the stroked lettering used for card
indices, banknote numerals and badge letters, and a small writer for SVG documents.

Every drawing is plain SVG Tiny 1.2 that QtSvg renders: paths, basic shapes, groups, transforms, <use> and
gradients only (no CSS, filters, masks, clip paths or patterns).
"""

import math
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
ASSETS = REPO / "assets"

RED = "#D40000"
BLACK = "#1A1A1A"


def num(value):
    """A coordinate written short: at most two decimals, no trailing zeros."""
    text = f"{value:.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def pts(*values):
    return " ".join(num(v) for v in values)


# The suits, each centred on the origin inside the box -50..50 (the shapes are taller than wide).
SUIT_PATHS = {
    "hearts": "M0 44C-14 27-45 9-45-16C-45-33-33-43-21-43C-10-43-3-36 0-27C3-36 10-43 21-43"
    "C33-43 45-33 45-16C45 9 14 27 0 44Z",
    "diamonds": "M0-48C10-31 22-15 36 0C22 15 10 31 0 48C-10 31-22 15-36 0C-22-15-10-31 0-48Z",
    "spades": "M0-47C12-29 45-12 45 11C45 26 34 34 22 34C13 34 6 29 3 23C4 33 8 41 17 47H-17"
    "C-8 41-4 33-3 23C-6 29-13 34-22 34C-34 34-45 26-45 11C-45-12-12-29 0-47Z",
    # Three round leaves joined by a centre piece, and a flared stem.
    "clubs": "M-4 6C-13 3-14-1-12-6C-24-2-45-1-45 20C-45 34-33 40-23 40C-11 40-4 31-4 24"
    "C-4 35-8 41-17 47H17C8 41 4 35 4 24C4 31 11 40 23 40C33 40 45 34 45 20C45-1 24-2 12-6"
    "C14-1 13 3 4 6ZM0-47C-13-47-21-37-21-27C-21-16-12-7 0-7C12-7 21-16 21-27C21-37 13-47 0-47Z",
}

SUIT_COLOURS = {"spades": BLACK, "clubs": BLACK, "diamonds": RED, "hearts": RED}


# Stroked lettering. Each glyph is a centre line in a box 100 units high (y down) meant for a stroke of
# GLYPH_STROKE units with round caps and joins, so its ink fills the box. (width, path).
GLYPH_STROKE = 16


def _ellipse(cx, cy, rx, ry):
    return (f"M{pts(cx - rx, cy)}A{pts(rx, ry)} 0 1 0 {pts(cx + rx, cy)}"
            f"A{pts(rx, ry)} 0 1 0 {pts(cx - rx, cy)}Z")


def _arc(cx, cy, rx, ry, start, end):
    """An elliptic arc from angle start to angle end (degrees, counter-clockwise on screen, 0 = right)."""
    def at(a):
        r = math.radians(a)
        return cx + rx * math.cos(r), cy - ry * math.sin(r)

    sweep = (end - start) % 360
    x0, y0 = at(start)
    x1, y1 = at(end)
    large = 1 if sweep > 180 else 0
    return f"M{pts(x0, y0)}A{pts(rx, ry)} 0 {large} 0 {pts(x1, y1)}"


GLYPHS = {
    "7": (60, "M8 8H52L22 92"),
    "8": (62, _ellipse(31, 29, 18, 21) + _ellipse(31, 70, 22, 22)),
    "9": (60, _ellipse(30, 33, 21, 25) + "M51 33V58C51 80 42 92 28 92C19 92 12 88 9 81"),
    "0": (60, _ellipse(30, 50, 21, 42)),
    "1": (40, "M8 24L24 8V92"),
    "10": (78, "M6 24L21 8V92" + _ellipse(56, 50, 17, 42)),
    "В": (62, "M10 92V8H31C45 8 51 16 51 28C51 40 44 48 31 48H10M31 48C46 48 54 56 54 70"
              "C54 84 46 92 31 92H10"),
    "Д": (70, "M8 98V84H62V98M17 84C22 64 24 36 24 8H53V84"),
    "К": (62, "M10 8V92M52 8L12 54M25 42L54 92"),
    "Т": (60, "M6 8H54M30 8V92"),
    "B": (62, "M10 92V8H31C45 8 51 16 51 28C51 40 44 48 31 48H10M31 48C46 48 54 56 54 70"
              "C54 84 46 92 31 92H10"),
    "C": (64, _arc(36, 50, 28, 42, 48, 312)),
    "D": (64, "M10 8V92H26C46 92 56 74 56 50C56 26 46 8 26 8Z"),
    "E": (56, "M50 8H10V92H50M10 48H42"),
    "F": (54, "M50 8H10V92M10 48H42"),
    "G": (66, _arc(36, 50, 28, 42, 40, 340) + "V52H40"),
    "K": (62, "M10 8V92M52 8L12 54M25 42L54 92"),
    "M": (72, "M9 92V8L36 64L63 8V92"),
    "O": (68, _ellipse(34, 50, 26, 42)),
    "R": (62, "M10 92V8H31C46 8 52 18 52 30C52 42 46 52 31 52H10M31 52L54 92"),
    "V": (62, "M7 8L31 92L55 8"),
    "+": (56, "M28 30V70M8 50H48"),
}


def text_width(text, tracking=4):
    """Width of a run of single-character glyphs set side by side with tracking units between them."""
    return sum(GLYPHS[c][0] for c in text) + tracking * (len(text) - 1)


def text_path(text, tracking=4):
    """One path for a run of single-character glyphs, in the 100-unit glyph box."""
    parts = []
    x = 0
    for c in text:
        width, d = GLYPHS[c]
        parts.append(shift_path(d, x) if x else d)
        x += width + tracking
    return "".join(parts)


def shift_path(d, dx):
    """The path d moved right by dx: absolute commands only (M L H V C A Z), as the glyphs are written."""
    out = []
    i = 0
    tokens = _tokens(d)
    cmd = None
    arg = 0
    while i < len(tokens):
        t = tokens[i]
        if t.isalpha():
            cmd = t
            arg = 0
            out.append(t)
            i += 1
            continue
        value = float(t)
        if cmd in "MLC" and arg % 2 == 0:
            value += dx
        elif cmd == "H":
            value += dx
        elif cmd == "A" and arg % 7 == 5:
            value += dx
        out.append(num(value))
        arg += 1
        i += 1
    return _join(out)


def _tokens(d):
    tokens = []
    current = ""
    for ch in d:
        if ch.isalpha():
            if current:
                tokens.append(current)
            tokens.append(ch)
            current = ""
        elif ch in " ,":
            if current:
                tokens.append(current)
            current = ""
        elif ch == "-" and current and current[-1] not in "e":
            tokens.append(current)
            current = ch
        else:
            current += ch
    if current:
        tokens.append(current)
    return tokens


def _join(tokens):
    out = ""
    for t in tokens:
        if t.isalpha() or not out or out[-1].isalpha() or t.startswith("-"):
            out += t
        else:
            out += " " + t
    return out


def stroke_attrs(colour, width=GLYPH_STROKE):
    return (f'fill="none" stroke="{colour}" stroke-width="{num(width)}" stroke-linecap="round" '
            f'stroke-linejoin="round"')


class Svg:
    """Collects the lines of one SVG document and writes it."""

    def __init__(self, width, height, title):
        """width and height in drawing units; a text is written as it is (for exact decimal sizes)."""
        w = width if isinstance(width, str) else num(width)
        h = height if isinstance(height, str) else num(height)
        self.lines = [
            '<?xml version="1.0" encoding="UTF-8"?>',
            '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            f'version="1.2" baseProfile="tiny" width="{w}" height="{h}" viewBox="0 0 {w} {h}">',
            f"  <title>{title}</title>",
        ]
        self.depth = 1

    def add(self, line):
        self.lines.append("  " * self.depth + line)

    def open(self, tag):
        self.add(tag)
        self.depth += 1

    def close(self, tag):
        self.depth -= 1
        self.add(f"</{tag}>")

    def write(self, path):
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text("\n".join(self.lines + ["</svg>", ""]), encoding="utf-8")
