#!/usr/bin/env python3
"""Writes the table view's icons to assets/icons/: the action bar's chat, score, bids and cards-left buttons,
the kuku button of the chat row, and the two logo pictures shown while the table view connects (one for
Saturdays); and the replay's button that opens the talon and the discard.

Run from anywhere: python3 tools/art/make_table_icons.py
"""

from artwork import ASSETS, RED, SUIT_PATHS, Svg

OUT = ASSETS / "icons"
WHITE = "#FFFFFF"
BAR_ICON = 32  # action bar icons: white, drawn for the blue bar


def chat_icon():
    svg = Svg(BAR_ICON, BAR_ICON, "Chat")
    svg.add(f'<path d="M6 7H26A2.5 2.5 0 0 1 28.5 9.5V20A2.5 2.5 0 0 1 26 22.5H14L8 27.5V22.5H6A2.5 2.5 0 0 1 '
            f'3.5 20V9.5A2.5 2.5 0 0 1 6 7Z" fill="none" stroke="{WHITE}" stroke-width="2.5" '
            f'stroke-linejoin="round"/>')
    for x in (10.5, 16, 21.5):
        svg.add(f'<circle cx="{x}" cy="14.8" r="1.9" fill="{WHITE}"/>')
    return svg


def menu_icon():
    svg = Svg(BAR_ICON, BAR_ICON, "Bids")
    for y in (9, 16, 23):
        svg.add(f'<path d="M6 {y}H26" stroke="{WHITE}" stroke-width="3" stroke-linecap="round"/>')
    return svg


def money_icon():
    svg = Svg(BAR_ICON, BAR_ICON, "Score sheet")
    svg.add(f'<rect x="3.5" y="8.5" width="25" height="15" rx="2" fill="none" stroke="{WHITE}" stroke-width="2.5"/>')
    svg.add(f'<circle cx="16" cy="16" r="4" fill="none" stroke="{WHITE}" stroke-width="2.2"/>')
    svg.add(f'<circle cx="8" cy="16" r="1.5" fill="{WHITE}"/>')
    svg.add(f'<circle cx="24" cy="16" r="1.5" fill="{WHITE}"/>')
    return svg


def vip_icon():
    # Two fanned cards: the cards still out, per suit.
    svg = Svg(BAR_ICON, BAR_ICON, "Cards left")
    svg.add(f'<rect x="5" y="7" width="13" height="19" rx="2" transform="rotate(-12 11.5 16.5)" fill="none" '
            f'stroke="{WHITE}" stroke-width="2.2"/>')
    svg.add(f'<rect x="13.5" y="6" width="13" height="19" rx="2" transform="rotate(10 20 15.5)" fill="#0066CC" '
            f'stroke="{WHITE}" stroke-width="2.2"/>')
    svg.add(f'<path transform="translate(20 15.5) scale(0.11)" d="{SUIT_PATHS["hearts"]}" fill="{WHITE}"/>')
    return svg


def cards_icon():
    # Two cards side by side, the front one face down: the talon, and the two cards put away.
    svg = Svg(BAR_ICON, BAR_ICON, "Talon and discard")
    svg.add(f'<rect x="4" y="6" width="14" height="20" rx="2" fill="none" stroke="{WHITE}" stroke-width="2.2"/>')
    svg.add(f'<rect x="13" y="8" width="14" height="20" rx="2" fill="#0066CC" stroke="{WHITE}" '
            f'stroke-width="2.2"/>')
    svg.add(f'<path d="M20 11.5L23.5 18L20 24.5L16.5 18Z" fill="{WHITE}"/>')
    return svg


def bird_icon():
    # A cuckoo: the chat row's button, drawn dark for the light row.
    svg = Svg(BAR_ICON, BAR_ICON, "Kuku")
    ink = "#335577"
    svg.add(f'<path d="M5 19C7 12 13 9 19 10.5L22 8.5C24.5 8 27 9.5 27.5 12L30 13L27 14.5C26.5 19 22.5 23 16 '
            f'23.5L10 27L11 22.5C8 22 6 21 5 19Z" fill="{ink}"/>')
    svg.add(f'<path d="M9 18.5C12 17.5 15 17.8 18 19.5" fill="none" stroke="{WHITE}" stroke-width="1.4" '
            f'stroke-linecap="round"/>')
    svg.add(f'<circle cx="23.6" cy="11.2" r="1.3" fill="{WHITE}"/>')
    return svg


def logo(title, word, colours):
    """The picture under the busy indicator: four suits round a card back, and a word below."""
    w, h = 240, 200
    svg = Svg(w, h, title)
    svg.add(f'<rect x="84" y="22" width="72" height="104" rx="9" fill="{colours[0]}" stroke="#333333" '
            f'stroke-width="3"/>')
    svg.add(f'<rect x="93" y="31" width="54" height="86" rx="5" fill="none" stroke="{colours[1]}" '
            f'stroke-width="3"/>')
    places = [("spades", 42, 40, "#222222"), ("hearts", 170, 40, RED), ("diamonds", 42, 96, RED),
              ("clubs", 170, 96, "#222222")]
    for suit, x, y, colour in places:
        svg.add(f'<path transform="translate({x} {y}) scale(0.28)" d="{SUIT_PATHS[suit]}" fill="{colour}"/>')
    svg.add(f'<text x="{w // 2}" y="170" font-family="sans-serif" font-size="30" font-weight="bold" '
            f'text-anchor="middle" fill="#0066CC">{word}</text>')
    return svg


def main():
    chat_icon().write(OUT / "chat.svg")
    menu_icon().write(OUT / "menu.svg")
    money_icon().write(OUT / "money.svg")
    vip_icon().write(OUT / "vip.svg")
    cards_icon().write(OUT / "cards.svg")
    bird_icon().write(OUT / "bird.svg")
    logo("Table", "Trelvan", ("#0066CC", "#FFFFFF")).write(OUT / "load_game.svg")
    logo("Weekend table", "Weekend", ("#CC3300", "#FFDD55")).write(OUT / "weekend.svg")


if __name__ == "__main__":
    main()
