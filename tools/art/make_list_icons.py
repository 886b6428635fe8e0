#!/usr/bin/env python3
"""Writes the icons of the weekly top and the day's misere games to assets/icons/: the two loading pictures,
the search button of the top list's action bar, the three medals of its rows, and the four faces that tell a
player online from offline, man from woman.

Run from anywhere: python3 tools/art/make_list_icons.py
"""

import math

from artwork import ASSETS, BLACK, RED, SUIT_PATHS, Svg, num, pts

OUT = ASSETS / "icons"
WHITE = "#FFFFFF"
BAR_ICON = 32  # action bar icons: white, drawn for the blue bar
MEDAL = 32  # a row's medal, at its trailing end
FACE = 40  # a row's status face, at its leading end
LOAD = 200  # the loading pictures, centred on the light grey loading screen

# name: (light, dark, rim) of each medal's metal
METALS = {
    "gold": ("#FFE57A", "#E0A21A", "#9A6B0C"),
    "silver": ("#F4F6F8", "#AEB7C0", "#6B7580"),
    "bronze": ("#F2C29A", "#C0773A", "#7A4419"),
}


def star(cx, cy, outer, inner):
    points = []
    for i in range(10):
        r = outer if i % 2 == 0 else inner
        a = math.radians(-90 + i * 36)
        points.append(pts(cx + r * math.cos(a), cy + r * math.sin(a)))
    return f'M{"L".join(points)}Z'


def medal_shapes(svg, metal, cx, cy, r, gradient_id):
    """A medal of one metal hanging from a blue and red ribbon; the disc centred on (cx, cy), radius r."""
    light, dark, rim = METALS[metal]
    w = r * 0.62  # ribbon half-width at the top
    top = cy - r * 2.05
    svg.add(f'<path d="M{pts(cx - w * 1.55, top)}H{pts(cx - w * 0.35)}L{pts(cx + w * 0.55, cy - r * 0.7)}'
            f'H{pts(cx - w * 0.65)}Z" fill="#2C5DB0"/>')
    svg.add(f'<path d="M{pts(cx + w * 1.55, top)}H{pts(cx + w * 0.35)}L{pts(cx - w * 0.55, cy - r * 0.7)}'
            f'H{pts(cx + w * 0.65)}Z" fill="{RED}"/>')
    svg.open("<defs>")
    svg.open(f'<radialGradient id="{gradient_id}" cx="{num(cx - r * 0.3)}" cy="{num(cy - r * 0.35)}" '
             f'r="{num(r * 1.25)}" gradientUnits="userSpaceOnUse">')
    svg.add(f'<stop offset="0" stop-color="{light}"/>')
    svg.add(f'<stop offset="1" stop-color="{dark}"/>')
    svg.close("radialGradient")
    svg.close("defs")
    svg.add(f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}" fill="url(#{gradient_id})" stroke="{rim}" '
            f'stroke-width="{num(max(1, r / 9))}"/>')
    svg.add(f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r * 0.72)}" fill="none" stroke="{rim}" '
            f'stroke-width="{num(max(0.8, r / 14))}"/>')
    svg.add(f'<path d="{star(cx, cy + r * 0.03, r * 0.52, r * 0.22)}" fill="{light}" stroke="{rim}" '
            f'stroke-width="{num(max(0.8, r / 14))}" stroke-linejoin="round"/>')


def medal(metal):
    svg = Svg(MEDAL, MEDAL, f"Medal, {metal}")
    medal_shapes(svg, metal, 16, 20.5, 10, "metal")
    return svg


def search_icon():
    svg = Svg(BAR_ICON, BAR_ICON, "Search")
    svg.add(f'<circle cx="13.5" cy="13.5" r="8" fill="none" stroke="{WHITE}" stroke-width="3"/>')
    svg.add(f'<path d="M19.5 19.5L26.5 26.5" stroke="{WHITE}" stroke-width="3.6" stroke-linecap="round"/>')
    return svg


# Faces: (skin, hair, shirt) for online players; offline players are drawn in greys, eyes closed.
ONLINE = {"male": ("#F3D2B5", "#6B4A2E", "#2C7BD0"), "female": ("#F6D5C0", "#A0522D", "#D0407A")}
OFFLINE = ("#E2E2E2", "#9A9A9A", "#B4B4B4")


def face(gender, online):
    skin, hair, shirt = ONLINE[gender] if online else OFFLINE
    ink = "#4A3426" if online else "#7A7A7A"
    title = f"{'Woman' if gender == 'female' else 'Man'}, {'online' if online else 'offline'}"
    svg = Svg(FACE, FACE, title)
    svg.add(f'<circle cx="20" cy="20" r="19" fill="{"#E8F4E8" if online else "#F2F2F2"}" '
            f'stroke="{"#3C9A3C" if online else "#B8B8B8"}" stroke-width="2"/>')
    if gender == "female":
        # Long hair behind the head, down to the shoulders.
        svg.add(f'<path d="M9.5 21C9 11 13.5 6.5 20 6.5C26.5 6.5 31 11 30.5 21C30.3 26 31.5 29 33 31H7'
                f'C8.5 29 9.7 26 9.5 21Z" fill="{hair}"/>')
    svg.add(f'<path d="M7.5 35C9 29 14 26.5 20 26.5C26 26.5 31 29 32.5 35C29 37.7 24.7 39 20 39'
            f'C15.3 39 11 37.7 7.5 35Z" fill="{shirt}"/>')
    svg.add(f'<ellipse cx="20" cy="17.5" rx="7.5" ry="8.5" fill="{skin}"/>')
    if gender == "female":
        svg.add(f'<path d="M12.3 16C12.5 11 15.5 8.5 20 8.5C24.5 8.5 27.5 11 27.7 16C25 13.5 22 12 19.5 11.5'
                f'C17.5 13.5 15 15 12.3 16Z" fill="{hair}"/>')
    else:
        svg.add(f'<path d="M12.4 16C12 10.5 15.5 8 20 8C24.5 8 28 10.5 27.6 16C26.5 13.5 24.5 12.3 20 12.3'
                f'C15.5 12.3 13.5 13.5 12.4 16Z" fill="{hair}"/>')
    if online:
        for x in (17, 23):
            svg.add(f'<circle cx="{x}" cy="17" r="1.1" fill="{ink}"/>')
        svg.add(f'<path d="M16.6 20.6Q20 23.8 23.4 20.6" fill="none" stroke="{ink}" stroke-width="1.4" '
                f'stroke-linecap="round"/>')
    else:
        for x in (17, 23):
            svg.add(f'<path d="M{num(x - 1.4)} 17.3H{num(x + 1.4)}" stroke="{ink}" stroke-width="1.2" '
                    f'stroke-linecap="round"/>')
        svg.add(f'<path d="M17.6 21.6H22.4" stroke="{ink}" stroke-width="1.3" stroke-linecap="round"/>')
    return svg


def load_top():
    """The weekly top's loading picture: a podium of three steps with a medal above each."""
    svg = Svg(LOAD, LOAD, "Weekly top")
    steps = [("silver", 22, 118, "2"), ("gold", 72, 92, "1"), ("bronze", 122, 134, "3")]
    for metal, x, y, place in steps:
        svg.add(f'<rect x="{x}" y="{y}" width="56" height="{184 - y}" fill="#FFFFFF" stroke="#7A8794" '
                f'stroke-width="2"/>')
        svg.add(f'<text x="{x + 28}" y="{y + 34}" font-family="DejaVu Sans" font-size="26" font-weight="bold" '
                f'text-anchor="middle" fill="#0066CC">{place}</text>')
        medal_shapes(svg, metal, x + 28, y - 22, 15, f"metal_{metal}")
    svg.add('<path d="M10 184H190" stroke="#4A5562" stroke-width="3" stroke-linecap="round"/>')
    return svg


def load_misere():
    """The day's misere games' loading picture: a calendar page with a spade, and a fanned hand of low cards
    (a misere hand) in front of it."""
    svg = Svg(LOAD, LOAD, "Daily misere")
    svg.add('<rect x="30" y="22" width="140" height="130" rx="10" fill="#FFFFFF" stroke="#7A8794" '
            'stroke-width="2.5"/>')
    svg.add(f'<path d="M30 58V32A10 10 0 0 1 40 22H160A10 10 0 0 1 170 32V58Z" fill="{RED}"/>')
    svg.add('<path d="M62 10V36M138 10V36" stroke="#4A5562" stroke-width="7" stroke-linecap="round"/>')
    svg.add(f'<path transform="translate(100 104) scale(0.62)" fill="{BLACK}" d="{SUIT_PATHS["spades"]}"/>')
    pivot = (100, 290)
    for i, (rank, suit) in enumerate((("7", "hearts"), ("8", "clubs"), ("7", "diamonds"))):
        angle = -18 + i * 18
        colour = RED if suit in ("hearts", "diamonds") else BLACK
        svg.open(f'<g transform="rotate({angle} {pts(*pivot)})">')
        svg.add('<rect x="77" y="116" width="46" height="66" rx="5" fill="#FFFFFF" stroke="#8C8C8C" '
                'stroke-width="1.5"/>')
        svg.add(f'<text x="87" y="136" font-family="DejaVu Sans" font-size="17" font-weight="bold" '
                f'text-anchor="middle" fill="{colour}">{rank}</text>')
        svg.add(f'<path transform="translate(100 158) scale(0.17)" fill="{colour}" d="{SUIT_PATHS[suit]}"/>')
        svg.close("g")
    return svg


def main():
    search_icon().write(OUT / "search.svg")
    for metal in METALS:
        medal(metal).write(OUT / f"medal_{metal}.svg")
    for gender in ("male", "female"):
        face(gender, True).write(OUT / f"{gender}_happy.svg")
        face(gender, False).write(OUT / f"{gender}_offline.svg")
    load_top().write(OUT / "load_top.svg")
    load_misere().write(OUT / "load_misere.svg")


if __name__ == "__main__":
    main()
