#!/usr/bin/env python3
"""Writes the 32 card faces and the card back to assets/cards/.

A face's view box is 700 x 525 with the portrait card (350 x 525, the 2:3 shape of the table's card) centred
in it at x 175..525; the back's view box is 550 x 400 with the card at x 141.667..408.333. The client crops
that rectangle, so the rest of each view box stays transparent.

Run from anywhere: python3 tools/art/make_cards.py
"""

from artwork import ASSETS, GLYPH_STROKE, GLYPHS, SUIT_COLOURS, SUIT_PATHS, Svg, num, pts, stroke_attrs
from court import court_half

SUITS = ["spades", "clubs", "diamonds", "hearts"]
# Rank in the file name, the index the deck prints, and the name used in the drawing's title.
RANKS = [("7", "7", "Seven"), ("8", "8", "Eight"), ("9", "9", "Nine"), ("10", "10", "Ten"),
         ("J", "В", "Jack"), ("Q", "Д", "Queen"), ("K", "К", "King"), ("A", "Т", "Ace")]

CARD_W, CARD_H = 350, 525
FACE_X = 175
CENTRE_X, CENTRE_Y = CARD_W / 2, CARD_H / 2
BORDER = "#8C8C8C"
BORDER_WIDTH = 5
CORNER = 22

# Corner index: the rank, and the suit under it, centred on one column.
INDEX_X = 40
RANK_TOP = 14
RANK_HEIGHT = 74
SUIT_INDEX_SIZE = 0.5
SUIT_INDEX_Y = RANK_TOP + RANK_HEIGHT + 12 + 50 * SUIT_INDEX_SIZE

# Pips: three columns and rows from the top row to the mirrored bottom row.
PIP_SIZE = 0.64
PIP_COLUMNS = (CENTRE_X - 63, CENTRE_X, CENTRE_X + 63)
PIP_TOP, PIP_BOTTOM = 82, CARD_H - 82


def pip_rows(fraction):
    return PIP_TOP + (PIP_BOTTOM - PIP_TOP) * fraction


def pip_layout(rank):
    """(column, row fraction) of every pip of a number card, in the classic arrangement."""
    left, middle, right = 0, 1, 2
    sides = {"7": (0, 0.5, 1), "8": (0, 0.5, 1), "9": (0, 1 / 3, 2 / 3, 1), "10": (0, 1 / 3, 2 / 3, 1)}
    centre = {"7": (0.25,), "8": (0.25, 0.75), "9": (0.5,), "10": (1 / 6, 5 / 6)}
    pips = [(col, f) for col in (left, right) for f in sides[rank]]
    pips += [(middle, f) for f in centre[rank]]
    return pips


def card_outline(svg):
    inset = BORDER_WIDTH / 2
    svg.add(f'<rect x="{num(inset)}" y="{num(inset)}" width="{num(CARD_W - 2 * inset)}" '
            f'height="{num(CARD_H - 2 * inset)}" rx="{CORNER}" fill="#FFFFFF" stroke="{BORDER}" '
            f'stroke-width="{BORDER_WIDTH}"/>')


def use(ref, x=None, y=None, scale=None, rotate=False):
    """A <use> of ref placed with its origin at (x, y), scaled, and turned upside down when rotate."""
    parts = []
    if x is not None:
        parts.append(f"translate({pts(x, y)})")
    if rotate:
        parts.append("rotate(180)")
    if scale is not None:
        parts.append(f"scale({num(scale)})")
    transform = f' transform="{" ".join(parts)}"' if parts else ""
    return f'<use xlink:href="#{ref}"{transform}/>'


def face(suit, rank, index, name):
    colour = SUIT_COLOURS[suit]
    svg = Svg(700, 525, f"{name} of {suit}")
    width, glyph = GLYPHS[index]
    rank_scale = RANK_HEIGHT / 100

    svg.open("<defs>")
    # The bare shape takes its colour from where it is used; the pips use it in the suit colour.
    svg.add(f'<path id="shape" d="{SUIT_PATHS[suit]}"/>')
    svg.add(f'<use id="suit" xlink:href="#shape" fill="{colour}"/>')
    svg.add(f'<path id="rank" {stroke_attrs(colour, GLYPH_STROKE)} d="{glyph}"/>')
    svg.open('<g id="index">')
    svg.add(f'<use xlink:href="#rank" transform="translate({pts(INDEX_X - width * rank_scale / 2, RANK_TOP)}) '
            f'scale({num(rank_scale)})"/>')
    svg.add(use("suit", INDEX_X, SUIT_INDEX_Y, SUIT_INDEX_SIZE))
    svg.close("g")
    if rank in ("J", "Q", "K"):
        svg.open('<g id="half">')
        for line in court_half(rank, suit):
            svg.add(line)
        svg.close("g")
    svg.close("defs")

    svg.open(f'<g transform="translate({FACE_X} 0)">')
    card_outline(svg)
    svg.add(use("index"))
    svg.add(f'<use xlink:href="#index" transform="rotate(180 {pts(CENTRE_X, CENTRE_Y)})"/>')
    if rank == "A":
        svg.add(use("suit", CENTRE_X, CENTRE_Y, 1.5))
    elif rank in ("J", "Q", "K"):
        court_frame(svg, colour)
    else:
        for col, fraction in pip_layout(rank):
            y = pip_rows(fraction)
            # Pips below the middle stand upside down, as on a printed card.
            svg.add(use("suit", PIP_COLUMNS[col], y, PIP_SIZE, rotate=y > CENTRE_Y + 1))
    svg.close("g")
    return svg


FRAME = (84, 30, CARD_W - 84, CARD_H - 30)
FRAME_FILL = "#FFF8E8"


def court_frame(svg, colour):
    left, top, right, bottom = FRAME
    svg.add(f'<rect x="{num(left)}" y="{num(top)}" width="{num(right - left)}" height="{num(bottom - top)}" '
            f'fill="{FRAME_FILL}"/>')
    svg.add(use("half"))
    svg.add(f'<use xlink:href="#half" transform="rotate(180 {pts(CENTRE_X, CENTRE_Y)})"/>')
    svg.add(f'<path d="M{pts(left, CENTRE_Y)}H{num(right)}" stroke="{colour}" stroke-width="3"/>')
    svg.add(f'<rect x="{num(left)}" y="{num(top)}" width="{num(right - left)}" height="{num(bottom - top)}" '
            f'fill="none" stroke="{colour}" stroke-width="3"/>')


# The back: a white-bordered card with a dark blue lattice panel.
BACK_W, BACK_H = 800 / 3, 400
BACK_X = (550 - BACK_W) / 2
BACK_CORNER = 17
BACK_MARGIN = 14
BACK_PANEL_CORNER = 8
BACK_BLUE = "#1C3A8A"
BACK_LINE = "#6E8FE0"
LATTICE_STEP = 24


def clip_line(x0, y0, dx, dy, box):
    """The part of the line (x0, y0) + t (dx, dy) inside box (left, top, right, bottom), or None."""
    left, top, right, bottom = box
    t0, t1 = -1e9, 1e9
    for p, q in ((-dx, x0 - left), (dx, right - x0), (-dy, y0 - top), (dy, bottom - y0)):
        if p == 0:
            if q < 0:
                return None
            continue
        t = q / p
        if p < 0:
            t0 = max(t0, t)
        else:
            t1 = min(t1, t)
    if t0 >= t1:
        return None
    return (x0 + t0 * dx, y0 + t0 * dy, x0 + t1 * dx, y0 + t1 * dy)


def lattice(box, step):
    """Both diagonals of a square lattice through the box centre, clipped to the box, as one path."""
    left, top, right, bottom = box
    cx, cy = (left + right) / 2, (top + bottom) / 2
    reach = int((right - left + bottom - top) / step) + 1
    d = []
    for k in range(-reach, reach + 1):
        for dx in (1, -1):
            seg = clip_line(cx + k * step, cy, dx, 1, box)
            if seg:
                d.append(f"M{pts(seg[0], seg[1])}L{pts(seg[2], seg[3])}")
    return "".join(d)


def rounded_rect_path(left, top, right, bottom, r):
    return (f"M{pts(left + r, top)}H{num(right - r)}A{pts(r, r)} 0 0 1 {pts(right, top + r)}"
            f"V{num(bottom - r)}A{pts(r, r)} 0 0 1 {pts(right - r, bottom)}H{num(left + r)}"
            f"A{pts(r, r)} 0 0 1 {pts(left, bottom - r)}V{num(top + r)}A{pts(r, r)} 0 0 1 {pts(left + r, top)}Z")


def back():
    svg = Svg(550, 400, "Card back")
    panel = (BACK_MARGIN, BACK_MARGIN, BACK_W - BACK_MARGIN, BACK_H - BACK_MARGIN)
    left, top, right, bottom = panel
    svg.open(f'<g transform="translate({BACK_X:.3f} 0)">')
    svg.add(f'<rect x="{num(left)}" y="{num(top)}" width="{num(right - left)}" height="{num(bottom - top)}" '
            f'fill="{BACK_BLUE}"/>')
    svg.add(f'<path d="{lattice(panel, LATTICE_STEP)}" fill="none" stroke="{BACK_LINE}" stroke-width="3"/>')
    # Small diamonds where the lattice lines cross, offset by half a step: a second, finer rhythm.
    svg.add(f'<path d="{lattice_dots(panel, LATTICE_STEP)}" fill="{BACK_LINE}"/>')
    inner = 7
    svg.add(f'<path d="{rounded_rect_path(left + inner, top + inner, right - inner, bottom - inner, 4)}" '
            f'fill="none" stroke="#FFFFFF" stroke-width="2.5"/>')
    # The white border is the card minus the panel, so it also covers the lattice at the panel's round corners.
    ring = (rounded_rect_path(0, 0, BACK_W, BACK_H, BACK_CORNER)
            + rounded_rect_path(left, top, right, bottom, BACK_PANEL_CORNER))
    svg.add(f'<path d="{ring}" fill="#FFFFFF" fill-rule="evenodd"/>')
    svg.add(f'<path d="{rounded_rect_path(left, top, right, bottom, BACK_PANEL_CORNER)}" fill="none" '
            f'stroke="{BACK_BLUE}" stroke-width="1.5"/>')
    inset = 2
    svg.add(f'<rect x="{inset}" y="{inset}" width="{num(BACK_W - 2 * inset)}" height="{num(BACK_H - 2 * inset)}" '
            f'rx="{BACK_CORNER}" fill="none" stroke="{BORDER}" stroke-width="4"/>')
    svg.close("g")
    return svg


def lattice_dots(box, step):
    """A small diamond in the middle of every lattice cell that lies wholly inside the box."""
    left, top, right, bottom = box
    cx, cy = (left + right) / 2, (top + bottom) / 2
    r = 4.5
    d = []
    n = int(max(right - left, bottom - top) / step) + 2
    for i in range(-n, n + 1):
        for j in range(-n, n + 1):
            # Cell centres of a lattice whose lines run through (cx + k step, cy) sit half a step aside.
            x = cx + (i + j) * step / 2 + step / 2
            y = cy + (i - j) * step / 2
            if left + r < x < right - r and top + r < y < bottom - r:
                d.append(f"M{pts(x, y - r)}L{pts(x + r, y)}L{pts(x, y + r)}L{pts(x - r, y)}Z")
    return "".join(d)


def main():
    out = ASSETS / "cards"
    for suit in SUITS:
        for rank, index, name in RANKS:
            face(suit, rank, index, name).write(out / f"{suit}_{rank}.svg")
    back().write(out / "unknown.svg")


if __name__ == "__main__":
    main()
