#!/usr/bin/env python3
"""Writes the sign-in views' reload icon to assets/icons/reload.svg: a white circular arrow for the blue
action bar (the back icon comes from make_icons.py).

Run from anywhere: python3 tools/art/make_signin_icons.py
"""

import math

from artwork import ASSETS, Svg, num

OUT = ASSETS / "icons"
WHITE = "#FFFFFF"
BAR_ICON = 32  # action bar icons: white, drawn for the blue bar


def point(cx, cy, r, degrees):
    a = math.radians(degrees)
    return cx + r * math.cos(a), cy + r * math.sin(a)


def reload_icon():
    svg = Svg(BAR_ICON, BAR_ICON, "Reload")
    c, r = 16, 9.5
    start, end = -50, 235  # clockwise on screen; the gap is at the top, right of the arrowhead
    sx, sy = point(c, c, r, start)
    ex, ey = point(c, c, r, end)
    svg.add(f'<path d="M{num(sx)} {num(sy)}A{r} {r} 0 1 1 {num(ex)} {num(ey)}" fill="none" stroke="{WHITE}" '
            f'stroke-width="3" stroke-linecap="round"/>')
    # The arrowhead sits on the arc's end and points along it, clockwise.
    a = math.radians(end)
    dx, dy = -math.sin(a), math.cos(a)  # the tangent, clockwise
    nx, ny = math.cos(a), math.sin(a)  # away from the centre
    tip = (ex + 4.5 * dx, ey + 4.5 * dy)
    outer = (ex - 1.5 * dx + 4.2 * nx, ey - 1.5 * dy + 4.2 * ny)
    inner = (ex - 1.5 * dx - 4.2 * nx, ey - 1.5 * dy - 4.2 * ny)
    corners = " ".join(f"{num(x)},{num(y)}" for x, y in (tip, outer, inner))
    svg.add(f'<polygon points="{corners}" fill="{WHITE}" stroke="{WHITE}" stroke-width="1" '
            f'stroke-linejoin="round"/>')
    return svg


def main():
    reload_icon().write(OUT / "reload.svg")


if __name__ == "__main__":
    main()
