#!/usr/bin/env python3
"""Writes the profile's artwork: the icons of its tab list (assets/icons/profile/pie.svg, chat.svg and
cards.svg, 32 x 32, coloured for the light list) and the two sad faces of the comments list
(assets/avatars/male_sad.svg and female_sad.svg).

The sad faces are the default avatars (assets/avatars/male_happy.svg and female_happy.svg) with the smile
turned down and the brows raised at the middle, so that the four faces of a comment row look alike.

Run from anywhere: python3 tools/art/make_profile_art.py
"""

import math
import re

from artwork import ASSETS, BLACK, RED, SUIT_PATHS, Svg, num, pts

ICONS = ASSETS / "icons" / "profile"
AVATARS = ASSETS / "avatars"
TAB_ICON = 32
BLUE = "#2F6FB0"
OUTLINE = "#34495F"


def pie_icon():
    """A pie chart with one slice pulled out: the statistics tabs."""
    svg = Svg(TAB_ICON, TAB_ICON, "Statistics")
    c, r = 15, 12.5
    slices = [(-90, 40, BLUE), (40, 160, "#F2A93B"), (160, 230, "#6BAF5B")]
    for start, end, colour in slices:
        a0, a1 = math.radians(start), math.radians(end)
        x0, y0 = c + r * math.cos(a0), c + 1 + r * math.sin(a0)
        x1, y1 = c + r * math.cos(a1), c + 1 + r * math.sin(a1)
        large = 1 if end - start > 180 else 0
        svg.add(f'<path d="M{pts(c, c + 1)}L{pts(x0, y0)}A{num(r)} {num(r)} 0 {large} 1 {pts(x1, y1)}Z" '
                f'fill="{colour}" stroke="#FFFFFF" stroke-width="1" stroke-linejoin="round"/>')
    # The pulled-out slice, from 230 to 270 degrees, moved outward along its middle.
    mid = math.radians(250)
    dx, dy = 2.5 * math.cos(mid), 2.5 * math.sin(mid)
    a0, a1 = math.radians(230), math.radians(270)
    cx, cy = c + dx, c + 1 + dy
    x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
    x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
    svg.add(f'<path d="M{pts(cx, cy)}L{pts(x0, y0)}A{num(r)} {num(r)} 0 0 1 {pts(x1, y1)}Z" fill="{RED}" '
            f'stroke="#FFFFFF" stroke-width="1" stroke-linejoin="round"/>')
    return svg


def chat_icon():
    """Two speech bubbles: the comments tab."""
    svg = Svg(TAB_ICON, TAB_ICON, "Comments")
    svg.add(f'<path d="M12 9H27A2.5 2.5 0 0 1 29.5 11.5V20A2.5 2.5 0 0 1 27 22.5H25.5V27L21 22.5H12A2.5 2.5 0 0 1 '
            f'9.5 20V11.5A2.5 2.5 0 0 1 12 9Z" fill="#DCE8F5" stroke="{BLUE}" stroke-width="1.6" '
            f'stroke-linejoin="round"/>')
    svg.add(f'<path d="M5 4H20A2.5 2.5 0 0 1 22.5 6.5V14A2.5 2.5 0 0 1 20 16.5H10L5.5 21V16.5H5A2.5 2.5 0 0 1 '
            f'2.5 14V6.5A2.5 2.5 0 0 1 5 4Z" fill="{BLUE}" stroke="{BLUE}" stroke-width="1.6" '
            f'stroke-linejoin="round"/>')
    for x in (7.5, 12.5, 17.5):
        svg.add(f'<circle cx="{x}" cy="10.3" r="1.5" fill="#FFFFFF"/>')
    return svg


CARD_W, CARD_H = 12, 18
FAN_PIVOT = (16, 30)  # the three cards turn about one point below them, as a hand holds a fan


def card(svg, angle, suit, top):
    """A card of the fan: its suit in the corner that the fan leaves open, and large on the top card."""
    x, y = FAN_PIVOT[0] - CARD_W / 2, 6
    colour = RED if suit in ("hearts", "diamonds") else BLACK
    svg.open(f'<g transform="rotate({num(angle)} {pts(*FAN_PIVOT)})">')
    svg.add(f'<rect x="{num(x)}" y="{num(y)}" width="{CARD_W}" height="{CARD_H}" rx="2" fill="#FFFFFF" '
            f'stroke="{OUTLINE}" stroke-width="1.2"/>')
    svg.add(f'<path transform="translate({pts(x + 3.4, y + 4)}) scale(0.045)" fill="{colour}" '
            f'd="{SUIT_PATHS[suit]}"/>')
    if top:
        svg.add(f'<path transform="translate({pts(x + CARD_W / 2, y + CARD_H / 2 + 1)}) scale(0.075)" '
                f'fill="{colour}" d="{SUIT_PATHS[suit]}"/>')
    svg.close("g")


def cards_icon():
    """Three fanned cards: the recent games tab."""
    svg = Svg(TAB_ICON, TAB_ICON, "Recent games")
    card(svg, -20, "clubs", False)
    card(svg, 0, "hearts", False)
    card(svg, 20, "spades", True)
    return svg


# The smile of each default avatar, and its mouth turned down: the same width, lower at the ends.
SMILE = re.compile(r'<path d="M(?P<x0>[\d.]+) (?P<y>[\d.]+)Q(?P<xm>[\d.]+) (?P<ym>[\d.]+) '
                   r'(?P<x1>[\d.]+) [\d.]+"(?P<rest>[^>]*)/>')


EYE = re.compile(r'<circle cx="[\d.]+" cy="(?P<y>[\d.]+)" r="[\d.]+" fill="(?P<colour>#[0-9A-Fa-f]{6})"/>')


def frown(match, eye):
    """The smile turned down, and brows above the eyes, raised at the middle, in the eyes' colour."""
    x0, y, xm, x1 = (float(match[k]) for k in ("x0", "y", "xm", "x1"))
    brow = float(eye["y"]) - 6
    return (f'<path d="M{pts(x0, y + 4)}Q{pts(xm, y - 3)} {pts(x1, y + 4)}"{match["rest"]}/>'
            f'\n  <path d="M{pts(x0 - 1, brow)}L{pts(x0 + 5, brow - 2.5)}M{pts(x1 + 1, brow)}'
            f'L{pts(x1 - 5, brow - 2.5)}" stroke="{eye["colour"]}" stroke-width="1.6" stroke-linecap="round"/>')


def sad_face(happy, sad, gender):
    text = (AVATARS / happy).read_text(encoding="utf-8")
    eye = EYE.search(text)
    text, smiles = SMILE.subn(lambda m: frown(m, eye), text)
    if smiles != 1:
        raise SystemExit(f"{happy}: expected one smile, found {smiles}")
    text = text.replace(f"Default avatar of a {gender} player", f"Sad face of a {gender} player")
    text = text.replace("<!-- A friendly face. -->", "<!-- A sad face: the mouth turned down, the brows raised. -->")
    (AVATARS / sad).write_text(text, encoding="utf-8")


def main():
    pie_icon().write(ICONS / "pie.svg")
    chat_icon().write(ICONS / "chat.svg")
    cards_icon().write(ICONS / "cards.svg")
    sad_face("male_happy.svg", "male_sad.svg", "male")
    sad_face("female_happy.svg", "female_sad.svg", "female")


if __name__ == "__main__":
    main()
