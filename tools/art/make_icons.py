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
# The splash's name, "Trelvan" in DejaVu Sans Bold at 46 px, centred on x=150 with its baseline at
# y=236, as outlines (Qt's QPainterPath::addText, even-odd filled): the splash then draws without a
# font, so the first frame of a start-up does not wait for the font database, and looks the same
# where DejaVu Sans is missing.
SPLASH_NAME = (
    "M55.36 202.47L86.27 202.47L86.27 209L75.16 209L75.16 236L66.5 236L66.5 209L55.36 209L55.36 202.4"
    "7M104.02 217.69C103.32 217.36 102.62 217.13 101.92 216.97C101.22 216.81 100.52 216.73 99.81 216."
    "73C97.75 216.73 96.16 217.4 95.05 218.72C93.93 220.04 93.38 221.94 93.38 224.41L93.38 236L85.33 "
    "236L85.33 210.84L93.38 210.84L93.38 214.97C94.41 213.32 95.59 212.12 96.93 211.37C98.27 210.61 9"
    "9.88 210.23 101.75 210.23C102.02 210.23 102.31 210.24 102.63 210.27C102.94 210.29 103.4 210.34 1"
    "04 210.42L104.02 217.69M133.11 223.36L133.11 225.64L114.31 225.64C114.51 227.53 115.19 228.94 11"
    "6.36 229.89C117.53 230.84 119.16 231.31 121.25 231.31C122.95 231.31 124.68 231.06 126.46 230.55C"
    "128.24 230.05 130.06 229.29 131.92 228.27L131.92 234.47C130.03 235.19 128.13 235.73 126.23 236.1"
    "C124.33 236.47 122.42 236.66 120.52 236.66C115.96 236.66 112.43 235.5 109.91 233.18C107.39 230.8"
    "6 106.13 227.61 106.13 223.44C106.13 219.34 107.36 216.12 109.84 213.77C112.31 211.41 115.72 210"
    ".23 120.06 210.23C124.02 210.23 127.18 211.42 129.55 213.8C131.92 216.18 133.11 219.37 133.11 22"
    "3.36M124.84 220.69C124.84 219.16 124.4 217.92 123.51 216.98C122.62 216.05 121.45 215.58 120.02 2"
    "15.58C118.46 215.58 117.2 216.02 116.23 216.89C115.25 217.77 114.65 219.03 114.41 220.69L124.84 "
    "220.69M139.19 201.05L147.23 201.05L147.23 236L139.19 236L139.19 201.05M151.8 210.84L159.83 210.8"
    "4L166.09 228.23L172.34 210.84L180.41 210.84L170.5 236L161.67 236L151.8 210.84M196.22 224.67C194."
    "54 224.67 193.28 224.96 192.43 225.53C191.58 226.1 191.16 226.94 191.16 228.05C191.16 229.07 191"
    ".5 229.87 192.18 230.45C192.86 231.02 193.81 231.31 195.03 231.31C196.54 231.31 197.81 230.77 19"
    "8.84 229.68C199.88 228.59 200.39 227.23 200.39 225.59L200.39 224.67L196.22 224.67M208.5 221.64L2"
    "08.5 236L200.39 236L200.39 232.27C199.32 233.8 198.11 234.91 196.76 235.61C195.41 236.31 193.77 "
    "236.66 191.84 236.66C189.23 236.66 187.11 235.9 185.49 234.38C183.87 232.85 183.06 230.88 183.06"
    " 228.45C183.06 225.51 184.08 223.34 186.1 221.96C188.13 220.58 191.31 219.89 195.66 219.89L200.3"
    "9 219.89L200.39 219.27C200.39 217.99 199.89 217.06 198.89 216.47C197.89 215.88 196.33 215.58 194"
    ".2 215.58C192.47 215.58 190.87 215.75 189.39 216.09C187.91 216.44 186.53 216.96 185.25 217.66L18"
    "5.25 211.52C186.98 211.1 188.71 210.78 190.45 210.56C192.18 210.34 193.92 210.23 195.66 210.23C2"
    "00.2 210.23 203.47 211.13 205.48 212.92C207.49 214.71 208.5 217.62 208.5 221.64M241.27 220.69L24"
    "1.27 236L233.17 236L233.17 233.5L233.17 224.28C233.17 222.1 233.13 220.6 233.03 219.78C232.94 21"
    "8.96 232.77 218.35 232.53 217.97C232.22 217.44 231.79 217.03 231.25 216.73C230.71 216.44 230.09 "
    "216.3 229.41 216.3C227.73 216.3 226.41 216.95 225.45 218.24C224.49 219.54 224.02 221.33 224.02 2"
    "23.63L224.02 236L215.97 236L215.97 210.84L224.02 210.84L224.02 214.53C225.22 213.06 226.51 211.9"
    "8 227.88 211.28C229.24 210.58 230.74 210.23 232.39 210.23C235.3 210.23 237.5 211.13 239.01 212.9"
    "1C240.51 214.69 241.27 217.28 241.27 220.69"
)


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
    svg.add(f'<path id="name" fill-rule="evenodd" d="{SPLASH_NAME}"/>')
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
    svg.add(f'<use xlink:href="#name" fill="{WHITE}" stroke="{WHITE}" stroke-width="8" stroke-linejoin="round"/>')
    svg.add('<use xlink:href="#name" fill="#0066CC"/>')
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
