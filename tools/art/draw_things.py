"""Things on the floor and effects: rock, jar, chest, explosion, trails. Transparent around, so
the floor tile beneath shows."""

import math

from pixelart import Canvas, pic


def shaded_disc(c, cx, cy, r, dark, mid, light, shine, edge="0"):
    """A ball lit from the upper left: outline, shadow side, body, highlight."""
    for y in range(c.h):
        for x in range(c.w):
            d = math.hypot(x - cx, y - cy)
            if d > r + 1:
                continue
            if d > r:
                c.set(x, y, edge)
                continue
            lx, ly = (x - cx) / r, (y - cy) / r
            lit = -(lx + ly) * 0.7 + (1 - d / r) * 0.6
            ch = dark if lit < -0.25 else mid if lit < 0.35 else light if lit < 0.75 else shine
            c.set(x, y, ch)
    return c


def rock(pushed=False):
    c = Canvas(16, 16)
    shaded_disc(c, 7.5, 8.0, 5.8, "5", "d", "6", "7")
    # A few cracks; the pushed rock has rolled, so they sit elsewhere.
    marks = [(5, 10, 7, 9), (9, 5, 10, 6)] if not pushed else [(9, 10, 11, 9), (5, 6, 6, 7)]
    for x0, y0, x1, y1 in marks:
        c.line(x0, y0, x1, y1, "5")
    c.rect(3, 14, 12, 14, ".")
    c.ellipse(7.5, 14.2, 4.5, 0.8, "0")  # its shadow on the floor
    return c


def round_flash():
    """White silhouette of a rock or jar, the flash frame of both."""
    c = Canvas(16, 16)
    c.disc(7.5, 8.0, 6.8, "7")
    return c


def rock_trail():
    c = Canvas(8, 8)
    c.disc(3.5, 3.5, 3.2, "d")
    c.disc(3.0, 3.0, 1.8, "6")
    return c


def touch_trail():
    c = Canvas(8, 8)
    c.disc(3.5, 3.5, 3.4, "6")
    c.disc(3.5, 3.5, 2.4, "7")
    return c


JAR = pic("""
    ....000000....
    ...09999990...
    ...04000040...
    ....044440....
    ...04999990...
    ..0499999440..
    .049977999440.
    .049799999440.
    .049999999440.
    .049999994440.
    ..0499994440..
    ..0444444440..
    ...04444440...
    ....000000....
""")

JAR_BROKEN = pic("""
    ..............
    ..............
    ..............
    ..............
    ..............
    ..............
    .......00.....
    ..00..0990....
    .0990.0940.00.
    .04990.00.0940
    ..0440.....00.
    ...00..00.....
    .00...0440.00.
    0944000000.040
""")


def jar(broken=False):
    c = Canvas(16, 16)
    c.paste(JAR_BROKEN if broken else JAR, 1, 1)
    return c


CHEST = pic("""
    .000000000000.
    0444444444444.
    04a44444444a40
    04a44444444a40
    0999999999999.
    0aaaa0000aaaa0
    04a440aa04a440
    04a440a904a440
    04a4440044a440
    04a44444444a40
    02a22222222a20
    .000000000000.
""")


def chest():
    c = Canvas(16, 16)
    c.paste(CHEST, 1, 2)
    c.set(14, 3, "0")
    c.set(14, 6, "0")
    return c


def explosion(frame):
    c = Canvas(16, 16)
    if frame == 0:
        c.disc(7.5, 7.5, 4.2, "9")
        c.disc(7.5, 7.5, 3.2, "a")
        c.disc(7.5, 7.5, 1.8, "7")
    elif frame == 1:
        for a in range(8):
            t = a * math.pi / 4
            c.line(8, 8, int(7.5 + 7 * math.cos(t)), int(7.5 + 7 * math.sin(t)), "8")
        c.disc(7.5, 7.5, 5.6, "9")
        c.disc(7.5, 7.5, 4.2, "a")
        c.disc(7.5, 7.5, 2.6, "7")
    elif frame == 2:
        c.ring(7.5, 7.5, 3.5, 7.4, "8")
        c.ring(7.5, 7.5, 4.5, 6.2, "9")
        c.disc(7.5, 7.5, 3.4, "2")
        for x, y in [(2, 3), (13, 4), (3, 12), (12, 12)]:
            c.set(x, y, "a")
    else:
        for cx, cy, r in [(4, 5, 2.6), (11, 4, 2.2), (5, 11, 2.2), (11, 11, 2.8), (8, 8, 1.8)]:
            c.disc(cx, cy, r, "5")
            c.disc(cx - 0.5, cy - 0.5, r - 1.2, "d")
    return c
