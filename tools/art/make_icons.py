#!/usr/bin/env python3
"""Writes the shell's icons to assets/icons/: the splash picture, the action bar's help and back icons, the
three language flags and the main menu's entry icons (sign-in badges, weekly top, daily misere, settings).

Run from anywhere: python3 tools/art/make_icons.py
"""

import math

from artwork import (ASSETS, BLACK, GLYPH_STROKE, GLYPHS, RED, SUIT_COLOURS, SUIT_PATHS, Svg, num, pts,
                     stroke_attrs, text_path, text_width)

OUT = ASSETS / "icons"
WHITE = "#FFFFFF"
BAR_ICON = 32  # action bar icons: white, drawn for the blue bar
FLAG_W, FLAG_H = 42, 28
MENU_ICON = 48


def help_icon():
    svg = Svg(BAR_ICON, BAR_ICON, "Help")
    svg.add(f'<circle cx="16" cy="16" r="12.5" fill="none" stroke="{WHITE}" stroke-width="2.5"/>')
    svg.add(f'<path d="M11.8 12.6C11.8 9.8 13.7 8.2 16.1 8.2C18.6 8.2 20.4 9.9 20.4 12.1C20.4 15.4 16.1 15.6 16.1 '
            f'19" fill="none" stroke="{WHITE}" stroke-width="2.8" stroke-linecap="round" stroke-linejoin="round"/>')
    svg.add(f'<circle cx="16.1" cy="23.4" r="1.9" fill="{WHITE}"/>')
    return svg


def back_icon():
    svg = Svg(BAR_ICON, BAR_ICON, "Back")
    svg.add(f'<path d="M26 16H7.5M15 8.5L7.5 16L15 23.5" fill="none" stroke="{WHITE}" stroke-width="3" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')
    return svg


def flag(title, body):
    svg = Svg(FLAG_W, FLAG_H, title)
    for line in body:
        svg.add(line)
    svg.add(f'<rect x="0.5" y="0.5" width="{FLAG_W - 1}" height="{FLAG_H - 1}" fill="none" stroke="#000000" '
            f'stroke-opacity="0.3"/>')
    return svg


def stripes(colours):
    h = FLAG_H / len(colours)
    return [f'<rect y="{num(i * h)}" width="{FLAG_W}" height="{num(h)}" fill="{c}"/>' for i, c in enumerate(colours)]


def union_flag():
    """The United Kingdom's flag on its 60 x 30 grid, fitted to the icon. The diagonals are polygons cut at
    the flag's edge (a stroked line would poke out at the corners); the red diagonals are counterchanged."""
    sx, sy = FLAG_W / 60, FLAG_H / 30
    white_diagonal = "M0 0H6.71L60 26.65V30H53.29L0 3.35Z"
    red_diagonals = ("M0 0L30 15V17.24L0 2.24ZM60 0L30 15V12.76L55.53 0Z"
                     "M60 30L30 15V12.76L60 27.76ZM0 30L30 15V17.24L4.47 30Z")
    return [
        f'<g transform="scale({num(sx)} {num(sy)})">',
        '  <rect width="60" height="30" fill="#012169"/>',
        f'  <path d="{white_diagonal}" fill="{WHITE}"/>',
        f'  <path d="{white_diagonal}" fill="{WHITE}" transform="matrix(-1 0 0 1 60 0)"/>',
        f'  <path d="{red_diagonals}" fill="#C8102E"/>',
        f'  <path d="M30 0V30M0 15H60" stroke="{WHITE}" stroke-width="10"/>',
        '  <path d="M30 0V30M0 15H60" stroke="#C8102E" stroke-width="6"/>',
        "</g>",
    ]


def badge(title, letters, colour):
    """A round badge with a sign-in network's code letters."""
    svg = Svg(MENU_ICON, MENU_ICON, title)
    svg.open("<defs>")
    svg.open('<linearGradient id="shine" x1="0" y1="4" x2="0" y2="44" gradientUnits="userSpaceOnUse">')
    svg.add(f'<stop offset="0" stop-color="{WHITE}" stop-opacity="0.35"/>')
    svg.add(f'<stop offset="1" stop-color="{WHITE}" stop-opacity="0"/>')
    svg.close("linearGradient")
    svg.close("defs")
    svg.add(f'<circle cx="24" cy="24" r="21.5" fill="{colour}"/>')
    svg.add('<circle cx="24" cy="24" r="21.5" fill="url(#shine)"/>')
    svg.add(f'<circle cx="24" cy="24" r="20" fill="none" stroke="{WHITE}" stroke-width="1.5" stroke-opacity="0.6"/>')
    height = 19
    scale = height / 100
    width = text_width(letters) * scale
    svg.add(f'<path transform="translate({pts(24 - width / 2, 24 - height / 2)}) scale({num(scale)})" '
            f'{stroke_attrs(WHITE, GLYPH_STROKE)} d="{text_path(letters)}"/>')
    return svg


def medal_icon():
    svg = Svg(MENU_ICON, MENU_ICON, "Weekly top")
    svg.add('<path d="M13 2H22L29 20H20Z" fill="#2C5DB0"/>')
    svg.add('<path d="M35 2H26L19 20H28Z" fill="#D40000"/>')
    svg.open("<defs>")
    svg.open('<radialGradient id="gold" cx="20" cy="26" r="18" gradientUnits="userSpaceOnUse">')
    svg.add('<stop offset="0" stop-color="#FFE57A"/>')
    svg.add('<stop offset="1" stop-color="#E0A21A"/>')
    svg.close("radialGradient")
    svg.close("defs")
    svg.add('<circle cx="24" cy="31" r="14.5" fill="url(#gold)" stroke="#9A6B0C" stroke-width="1.5"/>')
    svg.add('<circle cx="24" cy="31" r="10.5" fill="none" stroke="#9A6B0C" stroke-width="1"/>')
    star = []
    for i in range(10):
        r = 8 if i % 2 == 0 else 3.4
        a = math.radians(-90 + i * 36)
        star.append(pts(24 + r * math.cos(a), 31.5 + r * math.sin(a)))
    svg.add(f'<path d="M{"L".join(star)}Z" fill="#FFF6D0" stroke="#9A6B0C" stroke-width="1" '
            f'stroke-linejoin="round"/>')
    return svg


def misere_icon():
    """The day's misere games: a calendar page with a spade on it."""
    svg = Svg(MENU_ICON, MENU_ICON, "Daily misere")
    svg.add('<rect x="6" y="8" width="36" height="36" rx="4" fill="#FFFFFF" stroke="#7A8794" stroke-width="1.5"/>')
    svg.add(f'<path d="M6 18V12A4 4 0 0 1 10 8H38A4 4 0 0 1 42 12V18Z" fill="{RED}"/>')
    svg.add('<path d="M15 4V12M33 4V12" stroke="#4A5562" stroke-width="3" stroke-linecap="round"/>')
    svg.add(f'<path transform="translate(24 31) scale(0.23)" fill="{BLACK}" d="{SUIT_PATHS["spades"]}"/>')
    return svg


def settings_icon():
    svg = Svg(MENU_ICON, MENU_ICON, "Settings")
    teeth = 8
    outer, inner = 20, 15.5
    points = []
    for i in range(teeth):
        base = 360 / teeth * i
        for angle, r in ((base - 11, inner), (base - 7, outer), (base + 7, outer), (base + 11, inner)):
            a = math.radians(angle)
            points.append(pts(24 + r * math.cos(a), 24 + r * math.sin(a)))
    svg.add(f'<path d="M{"L".join(points)}Z" fill="#5F6F80" stroke="#46525F" stroke-width="1" '
            f'stroke-linejoin="round"/>')
    svg.add('<circle cx="24" cy="24" r="6.5" fill="#FFFFFF" stroke="#46525F" stroke-width="1"/>')
    return svg


# The splash: four aces fanned above the game's name, for the light grey start screen.
SPLASH_W, SPLASH_H = 300, 260
FAN_CARD_W, FAN_CARD_H = 80, 120
FAN_PIVOT = (150, 290)


def splash():
    svg = Svg(SPLASH_W, SPLASH_H, "Trelvan")
    svg.open("<defs>")
    for suit in ("spades", "hearts", "clubs", "diamonds"):
        svg.add(f'<path id="{suit}" fill="{SUIT_COLOURS[suit]}" d="{SUIT_PATHS[suit]}"/>')
    width, glyph = GLYPHS["Т"]
    svg.add(f'<path id="ace" d="{glyph}"/>')
    svg.close("defs")
    left = FAN_PIVOT[0] - FAN_CARD_W / 2
    top = 24
    for i, suit in enumerate(("clubs", "diamonds", "spades", "hearts")):
        angle = -24 + i * 16
        colour = SUIT_COLOURS[suit]
        svg.open(f'<g transform="rotate({angle} {pts(*FAN_PIVOT)})">')
        # A soft edge of shadow, then the card.
        svg.add(f'<rect x="{num(left + 1.5)}" y="{num(top + 2)}" width="{FAN_CARD_W}" height="{FAN_CARD_H}" rx="7" '
                f'fill="#000000" fill-opacity="0.18"/>')
        svg.add(f'<rect x="{num(left)}" y="{top}" width="{FAN_CARD_W}" height="{FAN_CARD_H}" rx="7" fill="#FFFFFF" '
                f'stroke="#8C8C8C" stroke-width="1.2"/>')
        scale = 0.17
        svg.add(f'<use xlink:href="#ace" transform="translate({pts(left + 11 - width * scale / 2, top + 5)}) '
                f'scale({num(scale)})" {stroke_attrs(colour, GLYPH_STROKE)}/>')
        svg.add(f'<use xlink:href="#{suit}" transform="translate({pts(left + 11, top + 32)}) scale(0.12)"/>')
        svg.add(f'<use xlink:href="#{suit}" transform="translate({pts(left + FAN_CARD_W / 2, top + FAN_CARD_H / 2)}) '
                f'scale(0.36)"/>')
        svg.close("g")
    svg.add('<text x="150" y="236" font-family="DejaVu Sans" font-size="46" font-weight="bold" '
            'text-anchor="middle" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="8" stroke-linejoin="round">'
            'Trelvan</text>')
    svg.add('<text x="150" y="236" font-family="DejaVu Sans" font-size="46" font-weight="bold" '
            'text-anchor="middle" fill="#0066CC">Trelvan</text>')
    return svg


BADGES = [
    ("gc", "Game Center sign-in", "GC", "#6B5FB5"),
    ("ok", "Odnoklassniki sign-in", "OK", "#EE8208"),
    ("mr", "Mail.Ru sign-in", "MR", "#1F6FD1"),
    ("vk", "VKontakte sign-in", "VK", "#4C75A3"),
    ("fb", "Facebook sign-in", "FB", "#3A589B"),
    ("gg", "Google+ sign-in", "G+", "#D3463A"),
    ("de", "Sign-in on the game's website", "DE", "#0066CC"),
]


def main():
    help_icon().write(OUT / "help.svg")
    back_icon().write(OUT / "back.svg")
    flag("Russian", stripes([WHITE, "#0039A6", "#D52B1E"])).write(OUT / "flag_ru.svg")
    flag("English", union_flag()).write(OUT / "flag_en.svg")
    flag("German", stripes(["#000000", "#DD0000", "#FFCE00"])).write(OUT / "flag_de.svg")
    for name, title, letters, colour in BADGES:
        badge(title, letters, colour).write(OUT / f"{name}.svg")
    medal_icon().write(OUT / "medal.svg")
    misere_icon().write(OUT / "misere.svg")
    settings_icon().write(OUT / "settings.svg")
    splash().write(OUT / "load_menu.svg")


if __name__ == "__main__":
    main()
