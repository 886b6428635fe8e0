#!/usr/bin/env python3
"""Writes the five banknotes to assets/money/: dollar1 ... dollar10000, each filling its 550 x 400 view box.

Every note has the same engraving (a woven guilloche border with corner rosettes, a large rosette behind a
centre oval with a portrait, two side rosettes) and the value in large numerals in its four corners; the
paper and ink colours differ per value so that a pile of notes tells its values apart at a glance.

Run from anywhere: python3 tools/art/make_money.py
"""

import math

from artwork import ASSETS, GLYPH_STROKE, Svg, num, pts, stroke_attrs, text_path, text_width

W, H = 550, 400

# value: (paper light, paper shade, ink)
NOTES = {
    1: ("#EAF3DC", "#CFE3B8", "#2F6B2F"),
    10: ("#E2F2F1", "#BCDFDC", "#17636C"),
    100: ("#F3F0D2", "#E0D89C", "#75600F"),
    1000: ("#ECE6F3", "#D2C4E4", "#573A86"),
    10000: ("#F6E7DA", "#E8C7AC", "#8A3A1A"),
}

BAND = 28  # distance of the guilloche band's centre line from the edge
WAVE = 24  # length of one wave of the band
AMPLITUDE = 7
INNER = 46  # the inner frame line
OVAL_RX, OVAL_RY = 78, 104
NUMERAL_BOX = (118, 78)  # the largest room a corner numeral may take
NUMERAL_MARGIN = 58


def wave_strand(phase):
    """One period (WAVE long, along x) of a sine strand, as cubic pieces of a quarter wave each."""
    def point(x):
        return x, AMPLITUDE * math.sin(2 * math.pi * x / WAVE + phase)

    def slope(x):
        return AMPLITUDE * 2 * math.pi / WAVE * math.cos(2 * math.pi * x / WAVE + phase)

    step = WAVE / 4
    x0, y0 = point(0)
    d = f"M{pts(x0, y0)}"
    for i in range(4):
        a, b = i * step, (i + 1) * step
        ya, yb = point(a)[1], point(b)[1]
        d += "C" + pts(a + step / 3, ya + slope(a) * step / 3, b - step / 3, yb - slope(b) * step / 3, b, yb)
    return d


def rosette(petals, rx, ry):
    """Ellipses turned about the centre: the classic engraved rosette."""
    return [f'<ellipse rx="{num(rx)}" ry="{num(ry)}" transform="rotate({num(i * 180 / petals)})"/>'
            for i in range(petals)]


def oval_hatching(rx, ry, step):
    """Horizontal lines across the oval, each clipped to it."""
    d = []
    y = -ry + step
    while y < ry:
        half = rx * math.sqrt(1 - (y / ry) ** 2)
        d.append(f"M{pts(-half, y)}H{num(half)}")
        y += step
    return "".join(d)


def numeral(svg, value, ink, x, y, anchor):
    """The value in stroked numerals fitted into NUMERAL_BOX, its corner anchor at (x, y)."""
    text = str(value)
    width = text_width(text)
    scale = min(NUMERAL_BOX[0] / width, NUMERAL_BOX[1] / 100)
    left = x if anchor[0] == "left" else x - width * scale
    top = y if anchor[1] == "top" else y - 100 * scale
    svg.add(f'<use xlink:href="#value" transform="translate({pts(left, top)}) scale({num(scale)})"/>')


def note(value):
    light, shade, ink = NOTES[value]
    svg = Svg(W, H, f"{value} dollar banknote")
    svg.open("<defs>")
    svg.open(f'<linearGradient id="paper" x1="0" y1="0" x2="{W}" y2="{H}" gradientUnits="userSpaceOnUse">')
    svg.add(f'<stop offset="0" stop-color="{light}"/>')
    svg.add(f'<stop offset="0.5" stop-color="{shade}"/>')
    svg.add(f'<stop offset="1" stop-color="{light}"/>')
    svg.close("linearGradient")
    svg.open(f'<radialGradient id="oval" cx="0" cy="0" r="{OVAL_RY}" gradientUnits="userSpaceOnUse">')
    svg.add(f'<stop offset="0" stop-color="#FFFFFF"/>')
    svg.add(f'<stop offset="1" stop-color="{light}"/>')
    svg.close("radialGradient")
    # One wave of the woven border: four strands a quarter wave apart.
    svg.open(f'<g id="wave" fill="none" stroke="{ink}" stroke-width="1.4">')
    for k in range(4):
        svg.add(f'<path d="{wave_strand(k * math.pi / 2)}"/>')
    svg.close("g")
    across = round((W - 2 * BAND) / WAVE) + 1
    down = round((H - 2 * BAND) / WAVE) - 1
    start_x = (W - across * WAVE) / 2
    start_y = (H - down * WAVE) / 2
    svg.open('<g id="edge">')
    for i in range(across):
        svg.add(f'<use xlink:href="#wave" transform="translate({num(start_x + i * WAVE)} 0)"/>')
    svg.close("g")
    svg.open('<g id="side">')
    for i in range(down):
        svg.add(f'<use xlink:href="#wave" transform="translate(0 {num(start_y + i * WAVE)}) rotate(90)"/>')
    svg.close("g")
    svg.open(f'<g id="rosette" fill="none" stroke="{ink}">')
    for line in rosette(12, 30, 11):
        svg.add(line)
    svg.close("g")
    svg.add(f'<path id="value" {stroke_attrs(ink, GLYPH_STROKE)} d="{text_path(str(value))}"/>')
    svg.close("defs")

    svg.add(f'<rect x="1.5" y="1.5" width="{W - 3}" height="{H - 3}" rx="12" fill="url(#paper)" '
            f'stroke="{ink}" stroke-width="3"/>')
    svg.add(f'<rect x="10" y="10" width="{W - 20}" height="{H - 20}" rx="6" fill="none" stroke="{ink}" '
            f'stroke-width="1.5"/>')
    svg.add(f'<use xlink:href="#edge" transform="translate(0 {BAND})"/>')
    svg.add(f'<use xlink:href="#edge" transform="translate(0 {H - BAND})"/>')
    svg.add(f'<use xlink:href="#side" transform="translate({BAND} 0)"/>')
    svg.add(f'<use xlink:href="#side" transform="translate({W - BAND} 0)"/>')
    svg.add(f'<rect x="{INNER}" y="{INNER}" width="{W - 2 * INNER}" height="{H - 2 * INNER}" fill="none" '
            f'stroke="{ink}" stroke-width="1.5"/>')
    # Rosettes over the border's corners (they hide where the edges meet) and at the sides of the oval.
    for x, y in ((BAND, BAND), (W - BAND, BAND), (BAND, H - BAND), (W - BAND, H - BAND)):
        svg.add(f'<circle cx="{x}" cy="{y}" r="24" fill="{light}" stroke="{ink}" stroke-width="1.5"/>')
        svg.add(f'<use xlink:href="#rosette" transform="translate({x} {y}) scale(0.7)" stroke-width="1.6"/>')
    for x in (120, W - 120):
        svg.add(f'<use xlink:href="#rosette" transform="translate({x} {H / 2}) scale(1.3)" stroke-width="1"/>')

    # The centre: a large faint rosette behind an oval with the portrait.
    svg.open(f'<g transform="translate({W / 2} {H / 2})">')
    svg.add(f'<use xlink:href="#rosette" transform="scale(4.6 3.8)" stroke-width="0.25" stroke-opacity="0.55"/>')
    svg.add(f'<ellipse rx="{OVAL_RX + 8}" ry="{OVAL_RY + 8}" fill="{light}" stroke="{ink}" stroke-width="2"/>')
    svg.add(f'<ellipse rx="{OVAL_RX}" ry="{OVAL_RY}" fill="url(#oval)" stroke="{ink}" stroke-width="3"/>')
    svg.add(f'<path d="{oval_hatching(OVAL_RX - 2, OVAL_RY - 2, 6)}" fill="none" stroke="{ink}" '
            f'stroke-width="0.8" stroke-opacity="0.45"/>')
    portrait(svg, ink, light)
    svg.close("g")

    m = NUMERAL_MARGIN
    numeral(svg, value, ink, m, m, ("left", "top"))
    numeral(svg, value, ink, W - m, m, ("right", "top"))
    numeral(svg, value, ink, m, H - m, ("left", "bottom"))
    numeral(svg, value, ink, W - m, H - m, ("right", "bottom"))
    return svg


def portrait(svg, ink, light):
    """A statesman's bust in the oval, centred on its origin: coat, collar, head and hair."""
    svg.add(f'<path d="M-54 75C-52 48-40 38-18 30L0 50L18 30C40 38 52 48 54 75A78 104 0 0 1-54 75Z" '
            f'fill="{ink}"/>')
    svg.add(f'<path d="M-18 30L0 62L18 30L10 22H-10Z" fill="{light}"/>')
    svg.add(f'<path d="M-4 38L0 62L4 38L0 34Z" fill="{ink}"/>')
    svg.add(f'<path d="M-11 8V28L0 40L11 28V8Z" fill="{ink}" fill-opacity="0.5"/>')
    svg.add(f'<ellipse cy="-20" rx="27" ry="34" fill="{ink}" fill-opacity="0.4" stroke="{ink}" stroke-width="2"/>')
    svg.add(f'<path d="M-28-24C-30-52-14-62 2-62C20-62 32-50 28-24C24-36 16-44 0-44C-12-44-22-38-28-24Z" '
            f'fill="{ink}"/>')
    # A few engraved lines model the face.
    svg.add(f'<path d="M-13-24Q-8-27-3-24M3-24Q8-27 13-24M0-16L-3-2H2M-9 8Q0 13 9 8" fill="none" '
            f'stroke="{ink}" stroke-width="2.2" stroke-linecap="round" stroke-linejoin="round"/>')


def main():
    for value in NOTES:
        note(value).write(ASSETS / "money" / f"dollar{value}.svg")


if __name__ == "__main__":
    main()
