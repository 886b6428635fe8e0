"""The court figures (jack, queen, king): the upper half of a two-ended face, in card coordinates (the card is
350 x 525, the figure stands in the frame x 84..266 above the middle line y 262.5). The card draws this half
twice, the second time turned about the card's centre.

Bold shapes and few details, so that the figure still reads when the card is 60 to 110 pixels tall: a head,
the headwear that tells the ranks apart (crown, tiara, feathered cap), a robe in the suit colour and one
held attribute (sceptre, flower, halberd).
"""

from artwork import RED, SUIT_COLOURS

SKIN = "#F8D7B8"
INK = "#3B2A1C"
GOLD = "#EBB526"
GOLD_DARK = "#9A6B0C"
BLUE = "#2C5DB0"
WHITE = "#FFFFFF"
ROBE_BLACK = "#2A2A2A"

MID = 262.5


def robe_colour(suit):
    return RED if SUIT_COLOURS[suit] == RED else ROBE_BLACK


def outline(width=2.5):
    return f'stroke="{INK}" stroke-width="{width}" stroke-linejoin="round"'


def shoulders(colour, narrow=0):
    """The robe from the shoulders down to the middle line."""
    n = narrow
    return (f'<path d="M{104 + n} {MID}L{107 + n} 214C{109 + n} 193 {125 + n} 183 148 177L175 190L202 177'
            f'C{225 - n} 183 {241 - n} 193 {243 - n} 214L{246 - n} {MID}Z" fill="{colour}" {outline()}/>')


def neck():
    return f'<path d="M164 150H186V186H164Z" fill="{SKIN}" {outline(2)}/>'


def head(cy=128, rx=25, ry=30):
    return f'<ellipse cx="175" cy="{cy}" rx="{rx}" ry="{ry}" fill="{SKIN}" {outline()}/>'


def eyes(y=126, lashes=False):
    lines = [f'<circle cx="165" cy="{y}" r="3.2" fill="{INK}"/>',
             f'<circle cx="185" cy="{y}" r="3.2" fill="{INK}"/>',
             f'<path d="M159 {y - 8}Q165 {y - 11} 170 {y - 8}M180 {y - 8}Q185 {y - 11} 191 {y - 8}" '
             f'fill="none" stroke="{INK}" stroke-width="2" stroke-linecap="round"/>']
    if lashes:
        lines.append(f'<path d="M158 {y - 2}L161 {y - 4}M192 {y - 2}L189 {y - 4}" stroke="{INK}" '
                     f'stroke-width="1.6" stroke-linecap="round"/>')
    return lines


def nose(y=128):
    return (f'<path d="M174 {y + 2}Q170 {y + 12} 176 {y + 12}" fill="none" stroke="{INK}" stroke-width="1.8" '
            f'stroke-linecap="round"/>')


def smile(y=148):
    return (f'<path d="M167 {y}Q175 {y + 6} 183 {y}" fill="none" stroke="{INK}" stroke-width="2.4" '
            f'stroke-linecap="round"/>')


def hand(x, y):
    return f'<ellipse cx="{x}" cy="{y}" rx="10" ry="9" fill="{SKIN}" {outline(2)}/>'


def robe_pips(y=234, dx=30):
    """Two small suit signs in white on the robe, either side of the front trim."""
    return (f'<use xlink:href="#shape" transform="translate({175 - dx} {y}) scale(0.17)" fill="{WHITE}"/>'
            f'<use xlink:href="#shape" transform="translate({175 + dx} {y}) scale(0.17)" fill="{WHITE}"/>')


def corner_pip():
    return '<use xlink:href="#suit" transform="translate(106 54) scale(0.3)"/>'


def king(suit):
    robe = robe_colour(suit)
    lines = [
        # Hair behind the head.
        f'<ellipse cx="175" cy="130" rx="31" ry="33" fill="#6E4522" {outline(2)}/>',
        shoulders(robe),
        # Gold trim down the front and an ermine collar.
        f'<path d="M168 196H182V{MID}H168Z" fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="1.5"/>',
        neck(),
        f'<path d="M138 177C150 199 161 206 175 206C189 206 200 199 212 177L201 171C193 186 185 192 175 192'
        f'C165 192 157 186 149 171Z" fill="{WHITE}" {outline(2)}/>',
        f'<path d="M152 184h4v5h-4zM173 196h4v5h-4zM194 184h4v5h-4z" fill="{INK}"/>',
        head(),
        *eyes(),
        nose(),
        # Beard and moustache.
        f'<path d="M150 134C151 166 163 181 175 181C187 181 199 166 200 134C195 150 187 156 175 156'
        f'C163 156 155 150 150 134Z" fill="#6E4522" {outline(2)}/>',
        f'<path d="M161 150C167 143 172 145 175 148C178 145 183 143 189 150C183 153 178 152 175 151'
        f'C172 152 167 153 161 150Z" fill="#6E4522"/>',
        # Crown with three points.
        f'<path d="M146 106L140 68L158 87L175 60L192 87L210 68L204 106Z" fill="{GOLD}" '
        f'stroke="{GOLD_DARK}" stroke-width="2.5" stroke-linejoin="round"/>',
        f'<path d="M145 96H205V108H145Z" fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="2"/>',
        f'<circle cx="175" cy="102" r="4.5" fill="{RED}"/>',
        f'<circle cx="158" cy="102" r="3.5" fill="{BLUE}"/><circle cx="192" cy="102" r="3.5" fill="{BLUE}"/>',
        f'<circle cx="140" cy="67" r="4.5" fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="1.5"/>',
        f'<circle cx="175" cy="58" r="4.5" fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="1.5"/>',
        f'<circle cx="210" cy="67" r="4.5" fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="1.5"/>',
        # Sceptre in the hand.
        f'<path d="M226 {MID - 4}V152" stroke="{GOLD_DARK}" stroke-width="7" stroke-linecap="round"/>',
        f'<path d="M226 {MID - 4}V152" stroke="{GOLD}" stroke-width="4" stroke-linecap="round"/>',
        f'<circle cx="226" cy="144" r="9" fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="2"/>',
        f'<path d="M226 124V135M220 129H232" stroke="{GOLD_DARK}" stroke-width="3" stroke-linecap="round"/>',
        robe_pips(),
        hand(226, 226),
        corner_pip(),
    ]
    return lines


def queen(suit):
    robe = robe_colour(suit)
    hair = "#B9782C"
    lines = [
        # Long hair falling to the shoulders behind the head.
        f'<path d="M141 124C139 96 154 92 175 92C196 92 211 96 209 124L215 186C206 191 198 188 193 181H157'
        f'C152 188 144 191 135 186Z" fill="{hair}" {outline(2)}/>',
        shoulders(robe, narrow=6),
        # A square neckline with a pearl string.
        f'<path d="M154 180L160 206H190L196 180" fill="{SKIN}" {outline(2)}/>',
        neck(),
        f'<path d="M154 180L160 206H190L196 180" fill="none" stroke="{GOLD}" stroke-width="3"/>',
        f'<path d="M160 190Q175 202 190 190" fill="none" stroke="{WHITE}" stroke-width="4" '
        f'stroke-dasharray="1 4.5" stroke-linecap="round"/>',
        f'<path d="M170 206H180V{MID}H170Z" fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="1.5"/>',
        head(ry=29, rx=23),
        # Fringe over the forehead.
        f'<path d="M152 118C154 100 164 96 175 96C186 96 196 100 198 118C190 108 182 106 175 112'
        f'C168 106 160 108 152 118Z" fill="{hair}"/>',
        *eyes(lashes=True),
        nose(),
        f'<ellipse cx="175" cy="147" rx="6.5" ry="3.5" fill="#C0302A"/>',
        # A tiara with round arches.
        f'<path d="M151 100L149 80C157 86 164 86 168 76L175 64L182 76C186 86 193 86 201 80L199 100Z" '
        f'fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="2.5" stroke-linejoin="round"/>',
        f'<circle cx="175" cy="88" r="4.5" fill="{RED}"/>',
        f'<circle cx="175" cy="62" r="4" fill="{WHITE}" stroke="{GOLD_DARK}" stroke-width="1.5"/>',
        # A flower held up in the hand.
        f'<path d="M126 {MID - 6}C128 220 124 196 128 170" fill="none" stroke="#2F7D32" stroke-width="4.5" '
        f'stroke-linecap="round"/>',
        f'<path d="M127 205C116 200 112 192 114 186C122 188 127 196 127 205Z" fill="#3C9A40"/>',
        flower(128, 162),
        robe_pips(),
        hand(127, 228),
        corner_pip(),
    ]
    return lines


def flower(x, y):
    petals = "".join(
        f'<circle cx="{x + dx}" cy="{y + dy}" r="7" fill="{RED}" stroke="#8E1010" stroke-width="1.2"/>'
        for dx, dy in ((0, -9), (8.6, -2.8), (5.3, 7.3), (-5.3, 7.3), (-8.6, -2.8)))
    return petals + f'<circle cx="{x}" cy="{y}" r="5" fill="{GOLD}"/>'


def jack(suit):
    robe = robe_colour(suit)
    hair = "#5A3416"
    lines = [
        # Short hair to the jaw.
        f'<path d="M146 130C144 104 158 96 175 96C192 96 206 104 204 130L206 158C200 160 196 156 195 150'
        f'H155C154 156 150 160 144 158Z" fill="{hair}" {outline(2)}/>',
        shoulders(robe, narrow=10),
        # A tunic with a row of gold buttons.
        f'<path d="M150 178L175 200L200 178" fill="none" stroke="{GOLD}" stroke-width="5" stroke-linejoin="round"/>',
        neck(),
        f'<circle cx="175" cy="216" r="4" fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="1.2"/>',
        f'<circle cx="175" cy="236" r="4" fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="1.2"/>',
        f'<circle cx="175" cy="256" r="4" fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="1.2"/>',
        head(cy=132, rx=23, ry=28),
        *eyes(y=130),
        nose(y=132),
        smile(y=150),
        # A wide cap with a gold band and a feather.
        f'<path d="M204 92C214 78 226 66 238 58C236 72 224 86 208 100Z" fill="{WHITE}" {outline(2)}/>',
        f'<path d="M141 114C138 92 156 80 178 80C202 80 216 94 211 114Z" fill="{BLUE}" {outline(2.5)}/>',
        f'<path d="M141 108H211V118H141Z" fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="2"/>',
        # A halberd held upright.
        f'<path d="M230 {MID - 4}V122" stroke="#6B4523" stroke-width="6" stroke-linecap="round"/>',
        f'<path d="M230 88L238 120H222Z" fill="#C9D0D8" {outline(2)}/>',
        f'<path d="M230 126C242 124 248 132 248 142C240 138 234 138 230 140Z" fill="#C9D0D8" {outline(2)}/>',
        robe_pips(dx=32),
        hand(230, 224),
        corner_pip(),
    ]
    return lines


FIGURES = {"K": king, "Q": queen, "J": jack}


def court_half(rank, suit):
    return FIGURES[rank](suit)
