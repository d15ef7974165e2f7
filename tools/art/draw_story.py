"""The eight story pictures, 24x24 little scenes, one per verse: she sets out into the maze,
finds her way by torchlight, grows brave against the monsters, wins treasure, laughs at ghosts,
masters ice and water, meets the great beast, and is remembered fondly."""

from pixelart import Canvas, pic

S = 24

GIRL = pic("""
    ..999..
    .99999.
    99fff9.
    9ff0f0.
    .fffff.
    ..ccc..
    .fcccf.
    ..ccc..
    ..4.4..
    ..4.4..
""")

GIRL_ARMS_UP = pic("""
    f.999.f
    f99999f
    99fff99
    9ff0f0.
    .fffff.
    ..ccc..
    ..ccc..
    ..ccc..
    ..4.4..
    ..4.4..
""")

GIRL_FIGHT = pic("""
    ..999..
    .99999.
    99fff9.
    9ff0f0.
    .fffff.
    ..cccff
    .fccc..
    ..ccc..
    ..4.4..
    .4...4.
""")

GOBLIN = pic("""
    b..bbb..b
    bbbbbbbbb
    .b70b70b.
    .bbbbbbb.
    .b07070b.
    ..bbbbb..
    ..3...3..
""")

GHOST = pic("""
    ..777..
    .77777.
    7707707
    7777777
    7770777
    7777777
    7.7.7.7
""")


def scene(sky):
    c = Canvas(S, S, sky)
    return c


def border(c):
    c.frame(0, 0, S - 1, S - 1, "0")
    return c


def stamp(c, p, x, y, flip=False):
    p = p.flip_x() if flip else p
    c.paste(p.outline("0"), x - 1, y - 1)


def verse_1():
    """Night; the dungeon's door waits in the hill; she walks toward it."""
    c = scene("1")
    for x, y in [(3, 3), (9, 2), (15, 5), (6, 8), (20, 3)]:
        c.set(x, y, "7")
    c.disc(18.5, 5.5, 2.6, "a")
    c.disc(19.5, 4.5, 2.0, "1")
    c.ellipse(15, 19, 12, 9, "3")
    c.rect(0, 19, S - 1, S - 1, "3")
    c.rect(12, 11, 20, 19, "6")
    c.rect(13, 10, 19, 10, "6")
    c.rect(14, 12, 18, 19, "0")
    c.rect(15, 11, 17, 11, "0")
    c.rect(0, 20, S - 1, S - 1, "5")
    c.rect(0, 20, S - 1, 20, "d")
    stamp(c, GIRL, 4, 10)
    return border(c)


def verse_2():
    """The maze by torchlight."""
    c = scene("0")
    c.disc(11.5, 12.5, 9.5, "1")
    for x0, y0, x1, y1 in [(1, 1, 9, 5), (15, 1, 22, 5), (19, 6, 22, 18), (1, 19, 22, 22)]:
        c.rect(x0, y0, x1, y1, "5")
        c.rect(x0, y1 - 1, x1, y1, "d")
    stamp(c, GIRL, 7, 9)
    c.rect(14, 9, 14, 14, "4")
    flame = pic("""
        .8.
        8a8
        898
    """)
    c.paste(flame, 13, 6)
    return border(c)


def verse_3():
    """Fists up before a goblin."""
    c = scene("5")
    c.rect(0, 19, S - 1, S - 1, "0")
    c.rect(0, 0, S - 1, 3, "1")
    stamp(c, GIRL_FIGHT, 4, 9)
    stamp(c, GOBLIN, 13, 12)
    for x, y in [(11, 6), (12, 5), (12, 7), (13, 6)]:
        c.set(x, y, "a")
    return border(c)


def verse_4():
    """Treasure held high."""
    c = scene("2")
    for x, y in [(3, 4), (20, 6), (5, 15), (19, 16), (12, 2)]:
        c.set(x, y, "a")
        c.set(x + 1, y, "9")
    c.rect(0, 20, S - 1, S - 1, "4")
    stamp(c, GIRL_ARMS_UP, 9, 10)
    chest = Canvas(8, 6, "4")
    chest.rect(0, 2, 7, 2, "a")
    chest.rect(3, 2, 4, 3, "a")
    stamp(c, chest, 8, 3)
    return border(c)


def verse_5():
    """Ghosts drift by; she grins."""
    c = scene("1")
    c.rect(0, 19, S - 1, S - 1, "5")
    stamp(c, GHOST, 3, 3)
    stamp(c, GHOST, 14, 6)
    stamp(c, GIRL, 9, 10)
    c.set(11, 13, "8")
    return border(c)


def verse_6():
    """A rock pushed into the water; the ice holds."""
    c = scene("1")
    c.rect(1, 16, 22, 22, "c")
    c.rect(1, 16, 22, 16, "7")
    for x in (4, 9, 14, 19):
        c.set(x, 19, "7")
    c.rect(1, 12, 8, 15, "5")
    c.disc(12, 14, 3.2, "6")
    c.disc(11, 13, 1.4, "7")
    c.line(15, 18, 17, 20, "c")
    stamp(c, GIRL, 3, 6)
    for x, y in [(15, 11), (16, 10), (17, 12)]:
        c.set(x, y, "7")
    return border(c)


def verse_7():
    """The great beast: its eyes fill the dark; she stands her ground."""
    c = scene("0")
    c.ellipse(11.5, 4, 13, 9, "2")
    for ex in (5, 15):
        c.ellipse(ex + 1.5, 5, 2.6, 1.8, "8")
        c.rect(ex + 1, 4, ex + 2, 5, "a")
    for x in range(4, 20, 3):
        c.line(x, 10, x + 1, 12, "7")
    c.rect(0, 20, S - 1, S - 1, "5")
    stamp(c, GIRL, 9, 11)
    return border(c)


def verse_8():
    """Her portrait in a golden frame, and a heart."""
    c = scene("2")
    c.rect(3, 2, 20, 21, "9")
    c.frame(3, 2, 20, 21, "4")
    c.rect(5, 4, 18, 19, "c")
    c.rect(5, 16, 18, 19, "3")
    face = pic("""
        ...9999...
        ..999999..
        .99999999.
        .99ffff99.
        .9ff0ff09.
        .9ffffff9.
        ..fffeff..
        ...ffff...
        ..cccccc..
    """)
    c.paste(face, 7, 7)
    heart = pic("""
        .88.88.
        8788888
        8888888
        .88888.
        ..888..
        ...8...
    """)
    stamp(c, heart, 16, 1)
    return border(c)


def story():
    return [("story_%d" % (i + 1), f()) for i, f in enumerate(
        [verse_1, verse_2, verse_3, verse_4, verse_5, verse_6, verse_7, verse_8])]
