"""Menu and view pieces: sound icons, buttons, panel, lock, star, check, and the logo.

Button and panel shapes are light so that a tint colour multiplies them into the colour a
button must show; drawn with the flashing-white material they give that colour exactly.
"""

from pixelart import Canvas, pic


def rounded(c, x0, y0, x1, y1, ch):
    c.rect(x0 + 1, y0, x1 - 1, y1, ch)
    c.rect(x0, y0 + 1, x1, y1 - 1, ch)
    return c


SPEAKER = pic("""
    .....00
    ....070
    000077.
    077777.
    077777.
    077777.
    000077.
    ....070
    .....00
""")


def sound(on):
    c = Canvas(16, 16)
    c.paste(SPEAKER, 1, 3)
    c.set(6, 3, "0")
    c.rect(6, 4, 6, 10, "0")
    c.set(6, 11, "0")
    if on:
        for x0, y0, y1 in [(9, 6, 8), (11, 4, 10), (13, 3, 11)]:
            c.rect(x0, y0, x0, y1, "7")
        c.set(10, 5, "7")
        c.set(10, 9, "7")
        c.set(12, 3, "7")
        c.set(12, 11, "7")
    else:
        cross = Canvas(16, 16)
        for i in range(6):
            for dx in (0, 1):
                cross.set(9 + i + dx, 4 + i, "8")
                cross.set(14 - i + dx, 4 + i, "8")
        c.paste(cross.outline("0"))
    return c


def button():
    c = Canvas(16, 16)
    rounded(c, 0, 0, 15, 15, "0")
    rounded(c, 1, 1, 14, 14, "7")
    c.rect(2, 13, 13, 14, "6")
    c.rect(1, 13, 1, 13, "6")
    c.rect(14, 13, 14, 13, "6")
    return c


def button_selected():
    """A bright frame laid over the selected button."""
    c = Canvas(16, 16)
    rounded(c, 0, 0, 15, 15, "a")
    rounded(c, 2, 2, 13, 13, ".")
    c.set(1, 1, "a")
    c.set(14, 1, "a")
    c.set(1, 14, "a")
    c.set(14, 14, "a")
    return c


def panel():
    c = Canvas(16, 16)
    rounded(c, 0, 0, 15, 15, "0")
    rounded(c, 1, 1, 14, 14, "d")
    rounded(c, 2, 2, 13, 13, "1")
    return c


def panel_light():
    c = Canvas(16, 16)
    rounded(c, 0, 0, 15, 15, "0")
    rounded(c, 1, 1, 14, 14, "7")
    return c


LOCK = pic("""
    ...0000...
    ..066660..
    .06000060.
    .060..060.
    .060..060.
    0000000000
    0aaaaaaaa0
    0a999999a0
    0a990099a0
    0a990099a0
    0a999099a0
    0a999999a0
    0444444440
    .00000000.
""")

STAR = pic("""
    ......0......
    .....0a0.....
    .....0a0.....
    ....0aaa0....
    00000a7a00000
    0aaaaa7aaaaa0
    .0aaaaaaa990.
    ..0aaaaa990..
    ...0aaa990...
    ..0aaa0a990..
    ..0a90.0a90..
    .0a90...0990.
    .000.....000.
""")

CHECK = pic("""
    ...........000
    ..........0bb0
    .........0bb30
    ........0bb30.
    .000...0bb30..
    0bb30.0bb30...
    0bbb30bb30....
    .0bbbbb30.....
    ..0bbb30......
    ...0330.......
    ....00........
""")


# A pointing hand, the finger up: the swipe hint on the first board.
HAND = pic("""
    ....00.......
    ...0770......
    ...0770......
    ...0770......
    ...077000....
    ...0770770...
    .00077077000.
    0770777777770
    0777777777770
    .077777777770
    ..0777777770.
    ..0777777770.
    ...0cccccc0..
    ...00000000..
""")


def centred(p):
    c = Canvas(16, 16)
    return c.pasted_centre(p)


# The logo's letters, stroke three pixels, x-height eleven; '#' is ink.
LETTERS = {
    "n": """
        ########.
        #########
        ###...###
        ###...###
        ###...###
        ###...###
        ###...###
        ###...###
        ###...###
        ###...###
        ###...###
    """,
    "i": """
        ###
        ###
        ###
        ###
        ###
        ###
        ###
        ###
        ###
        ###
        ###
    """,
    "e": """
        .#######.
        #########
        ###...###
        ###...###
        #########
        #########
        ###......
        ###......
        ###...###
        #########
        .#######.
    """,
    "c": """
        .#######
        ########
        ###.....
        ###.....
        ###.....
        ###.....
        ###.....
        ###.....
        ###.....
        ########
        .#######
    """,
    "l": """
        ###
        ###
        ###
        ###
        ###
        ###
        ###
        ###
        ###
        ###
        ###
        ###
        ###
        ###
        ###
    """,
    "s": """
        .#######
        ########
        ###.....
        ###.....
        #######.
        .#######
        .....###
        .....###
        .....###
        ########
        #######.
    """,
}


def logo():
    """ "ninecells" in fat outlined letters, warm gradient, with gems for the i's dot."""
    w, h = 96, 24
    ink = Canvas(w, h)
    x, base = 8, 18  # base: the row below the letters
    for ch in "ninecells":
        g = pic(LETTERS[ch].replace("#", "x"))
        top = base - g.h
        for gy in range(g.h):
            for gx in range(g.w):
                if g.px[gy][gx] == "x":
                    row = gy + top
                    colour = "a" if row < 9 else "9" if row < 14 else "8"
                    ink.set(x + gx, row, colour)
        if ch == "i":
            gem = pic("""
                .c.
                c7c
                .c.
            """)
            ink.paste(gem, x, top - 5)
            ink.rect(x, top - 2, x + 2, top - 2, ".")
        ink.rect(x, top, x + g.w - 1, top, "7")  # lit top edge
        x += g.w + 2
    shadow = ink.silhouette("2").shifted(0, 2)
    out = Canvas(w, h)
    out.paste(shadow.outline("0"))
    out.paste(ink.outline("0", diagonal=True))
    out.paste(ink)
    return out


def ui():
    return [
        ("sound_on", sound(True)),
        ("sound_off", sound(False)),
        ("button", button()),
        ("button_selected", button_selected()),
        ("panel", panel()),
        ("panel_light", panel_light()),
        ("icon_lock", centred(LOCK)),
        ("icon_star", centred(STAR)),
        ("icon_check", centred(CHECK)),
        ("hand", centred(HAND)),
    ]
