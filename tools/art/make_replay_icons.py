#!/usr/bin/env python3
"""Writes the replay's icon to assets/icons/: the action bar's button that opens the talon and the discard.

Run from anywhere: python3 tools/art/make_replay_icons.py
"""

from artwork import ASSETS, Svg

OUT = ASSETS / "icons"
WHITE = "#FFFFFF"
BAR_ICON = 32  # action bar icons: white, drawn for the blue bar


def cards_icon():
    # Two cards side by side, the front one face down: the talon, and the two cards put away.
    svg = Svg(BAR_ICON, BAR_ICON, "Talon and discard")
    svg.add(f'<rect x="4" y="6" width="14" height="20" rx="2" fill="none" stroke="{WHITE}" stroke-width="2.2"/>')
    svg.add(f'<rect x="13" y="8" width="14" height="20" rx="2" fill="#0066CC" stroke="{WHITE}" '
            f'stroke-width="2.2"/>')
    svg.add(f'<path d="M20 11.5L23.5 18L20 24.5L16.5 18Z" fill="{WHITE}"/>')
    return svg


def main():
    cards_icon().write(OUT / "cards.svg")


if __name__ == "__main__":
    main()
