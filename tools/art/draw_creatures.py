"""The heroine and the monsters, 16x16, each with a black outline so it reads on any tile.

She and every walking monster face RIGHT when not mirrored (the game mirrors them to face
left). Each monster kind has its own silhouette, not just its own colour: goblin ears, bat
wings, crab claws, a mole's snout and claws, a snail's shell, a ghost's sheet, spikes, cannons.
"""

from pixelart import Canvas, pic
import draw_board as board

HERO_REST = pic("""
    ................
    ......99999.....
    ....999999999...
    ...99999999999..
    ..4999999f9999..
    .44999ffffff99..
    .4499fff0ff0f9..
    ..499fff0ff0f...
    ..49.fffffeff...
    ..4...ffffff....
    .....1cccccc....
    ....1ccccccff...
    ....f1cccccc....
    .....444a444....
    .....cc...cc....
    .....44...44....
""")

HERO_MOVE = pic("""
    ................
    ....99999.......
    ..999999999.....
    4999999999999...
    44999999f9999...
    .4999ffffff99...
    ..499ff0ff0f9...
    ..49fff0ff0f....
    ..4.ffffffeff...
    ......ffffff....
    .....1cccccc.ff.
    ....1cccccccff..
    ...ff1cccccc....
    .....444a444....
    ....cc....cc....
    ...44......44...
""")

KNIGHT_REST = pic("""
    ................
    .....8888.......
    ...88886666.....
    ..8886667766....
    ..88d66666766...
    ..8d666666666...
    ..8d660000000...
    ...d666666666...
    ...dd6666666d...
    ....dd66666d....
    .....2d66d88....
    ....2d6666d66...
    ....f2d666d.....
    .....d5595d.....
    .....66...66....
    .....55...55....
""")

KNIGHT_MOVE = pic("""
    ................
    ..8888..........
    8888886666......
    .888866677666...
    ..88d666667766..
    ...8d666666666..
    ...8d66000000...
    ...d666666666...
    ....dd666666d...
    .....dd6666d....
    .....2d66d8866..
    ....2d66666d6...
    ...ff2d666d.....
    .....d5595d.....
    ....66....66....
    ...55......55...
""")


def fit(c, bottom=14):
    """A 16x16 copy with the picture's lowest pixel on row `bottom`, centred across."""
    rows = [y for y in range(c.h) if any(ch != "." for ch in c.px[y])]
    out = Canvas(16, 16)
    out.paste(c, (16 - c.w) // 2, bottom - rows[-1])
    return out


def outlined(c):
    return fit(c).outline("0")


def hero(canvas):
    return outlined(canvas)


# --- monsters ---

WALKER_REST = pic("""
    ................
    ................
    ................
    .......bbbb.....
    .b...bbbbbbbb.b.
    .bb.bbbbbbbbbbb.
    ..bbbbb77bb77b..
    ..bbbbb70bb70b..
    ...bbbbbbbbbbb..
    ...bbb0707070b..
    ...bbb0000000b..
    ...3bbbbbbbbb3..
    ....3bbbbbbb3...
    ....333...333...
""")

WALKER_MOVE = pic("""
    ................
    ................
    .......bbbb.....
    .b...bbbbbbbb.b.
    .bb.bbbbbbbbbbb.
    ..bbbbb77bb77b..
    ..bbbbb70bb70b..
    ...bbbbbbbbbbb..
    ...bbb0707070b..
    ...bbb0000000b..
    ...3bbbbbbbbb3..
    ....3bbbbbbb3...
    ...333.....333..
    ................
""")

BAT_REST = pic("""
    ................
    ................
    .2............2.
    .22..2....2..22.
    .2d2.222222.2d2.
    .2dd22222222dd2.
    .2ddd2a22a2ddd2.
    .2dd22222222dd2.
    .2d2.227722.2d2.
    .22...2222...22.
    .2.....22.....2.
    ................
""")

BAT_MOVE = pic("""
    ................
    ................
    ................
    .....2....2.....
    .....222222.....
    ....22222222....
    ..222a2222a222..
    .2dd22222222dd2.
    2ddd22277222ddd2
    2dd2..2222..2dd2
    2d2....22....2d2
    22............22
""")

CRAB_REST = pic("""
    ................
    ................
    .88..........88.
    8..8........8..8
    8888..7..7..8888
    .88...0..0...88.
    ..8...8..8...8..
    ..8.88888888.8..
    ...8888888888...
    ..888888888888..
    .8.8888888888.8.
    8..2222222222..8
    ..8..8....8..8..
    ................
""")

CRAB_MOVE = pic("""
    ................
    ................
    ................
    .88...7..7...88.
    8888..0..0..8888
    8.88..8..8..88.8
    ..8...8..8...8..
    ..8.88888888.8..
    ...8888888888...
    ..888888888888..
    .8.8888888888.8.
    .8.2222222222.8.
    8...8......8...8
    ................
""")

MOLE_REST = pic("""
    ................
    ................
    ................
    ......44444.....
    ....444444444...
    ...44444444444..
    ..4444444444400.
    ..44444444444fee
    .444444444444fee
    .4444444444444f.
    .444444444444...
    ..44444444444...
    ..777.7...777...
    ................
""")

MOLE_MOVE = pic("""
    ................
    ................
    ................
    ................
    .....44444......
    ...444444444....
    ..44444444444...
    ..4444444444400.
    .44444444444feee
    .44444444444feee
    .4444444444444f.
    ..44444444444777
    ..777......7777.
    ................
""")

SNAIL_REST = pic("""
    ................
    ................
    ..........7..7..
    ....4444..f..f..
    ...499994.f..f..
    ..49944994.ff...
    ..494994940ff...
    ..49499494fff...
    ..4949944ffff...
    ..49944994fff...
    ..f49999ffffff..
    .ffffffffffffff.
    .fffffffffffff..
    ................
""")

SNAIL_MOVE = pic("""
    ................
    ................
    ................
    ....4444...7..7.
    ...499994..f..f.
    ..49944994.f.f..
    ..494994940.ff..
    ..49499494.fff..
    ..4949944fffff..
    ..49944994ffff..
    ..f49999fffffff.
    ffffffffffffffff
    ffffffffffffff..
    ................
""")

GHOST_BODY = pic("""
    ................
    ................
    ......7777......
    ....77777777....
    ...7777777777...
    ...7777777777...
    ..777777777777..
    ..777777777777..
    ..777777777777..
    ..777777777777..
    ..677777777776..
    ..667777777766..
    ..666766676666..
    ..66.666.666.6..
    ..6...6...6.....
    ................
""")

GHOST_MOVE_BODY = pic("""
    ................
    ......7777......
    ....77777777....
    ...7777777777...
    ...7777777777...
    ..777777777777..
    ..777777777777..
    ..777777777777..
    ..777777777777..
    ..777777777777..
    ..677777777776..
    ..666777777666..
    ..6666766676666.
    ...6.666.666.66.
    .....6...6...6..
    ................
""")


def ghost_look(look, moving=False, raw=False):
    c = (GHOST_MOVE_BODY if moving else GHOST_BODY).copy()
    up = -1 if moving else 0
    if look == 1:  # round hollow eyes
        for ex in (6, 9):
            c.rect(ex, 6 + up, ex + 1, 8 + up, "0")
        c.rect(7, 10 + up, 8, 10 + up, "0")
    elif look == 2:  # cross brows, eyes aside
        c.line(5, 5 + up, 7, 6 + up, "0")
        c.line(10, 6 + up, 12, 5 + up, "0")
        for ex in (6, 10):
            c.rect(ex + 1, 7 + up, ex + 1, 8 + up, "0")
        c.rect(6, 10 + up, 10, 10 + up, "0")
    elif look == 3:  # tongue out
        for ex in (6, 9):
            c.rect(ex, 6 + up, ex + 1, 7 + up, "0")
        c.rect(6, 9 + up, 10, 9 + up, "0")
        c.rect(8, 10 + up, 9, 11 + up, "e")
    elif look == 4:  # a bow on top and sleepy eyes
        c.rect(5, 7 + up, 6, 7 + up, "0")
        c.rect(9, 7 + up, 10, 7 + up, "0")
        c.rect(7, 10 + up, 8, 10 + up, "0")
        bow = pic("""
            88.88
            8e8e8
            88.88
        """)
        c.paste(bow, 9, 1 + up)
    return c if raw else outlined(c)


def spikes(state):
    """Lowered (holes), rising (tips showing, about to strike), raised (tall spikes)."""
    c = Canvas(16, 16)
    c.rect(1, 1, 14, 14, "0")
    c.rect(2, 2, 13, 13, "5")
    c.rect(2, 2, 13, 2, "d")
    c.rect(2, 2, 2, 13, "d")
    holes = [(4, 4), (10, 4), (4, 10), (10, 10)]
    for x, y in holes:
        c.rect(x, y, x + 1, y + 1, "0")
    if state == "rising":
        for x, y in holes:
            c.set(x, y, "6")
            c.set(x + 1, y, "7")
    if state == "raised":
        spike = pic("""
            ..7..
            ..76.
            .776.
            .776.
            d7766
        """)
        tall = Canvas(16, 16)
        for x, y in holes:
            tall.paste(spike, x - 2, y - 3)
        c.paste(tall.outline("0"))
    return c


def cannon_up():
    """A cannon on its round mount, seen from above, barrel up (no floor: see cannon())."""
    c = Canvas(16, 16)
    c.disc(7.5, 10.0, 5.4, "0")
    c.disc(7.5, 10.0, 4.4, "4")
    c.disc(7.5, 9.5, 3.4, "9")
    c.disc(7.5, 10.0, 2.4, "4")
    c.rect(5, 3, 10, 10, "0")
    c.rect(6, 4, 9, 10, "5")
    c.rect(6, 4, 6, 10, "6")
    c.rect(4, 1, 11, 4, "0")
    c.rect(5, 2, 10, 3, "d")
    c.rect(6, 2, 6, 3, "6")
    c.rect(7, 1, 8, 3, "0")
    return c


def cannon(quarters):
    c = board.floor()
    return c.paste(cannon_up().rot(quarters))


def wall_cannon_up():
    """A cannon built into a wall: a riveted plate with a short barrel pointing out."""
    c = Canvas(16, 16)
    c.rect(2, 4, 13, 14, "0")
    c.rect(3, 5, 12, 13, "d")
    c.rect(3, 5, 12, 5, "6")
    for x, y in [(4, 6), (11, 6), (4, 12), (11, 12)]:
        c.set(x, y, "7")
    c.disc(7.5, 9.5, 3.1, "0")
    c.rect(5, 0, 10, 7, "0")
    c.rect(6, 1, 9, 7, "5")
    c.rect(6, 1, 6, 7, "6")
    c.rect(7, 0, 8, 1, "0")
    c.rect(6, 8, 9, 10, "8")
    c.rect(7, 9, 8, 9, "9")
    return c


SHOT = pic("""
    ..8888..
    .899998.
    89aaaa98
    89a77a98
    89a77a98
    89aaaa98
    .899998.
    ..8888..
""")


def shot():
    c = Canvas(16, 16)
    c.pasted_centre(SHOT.outline("0"))
    return c


def struck(raw, eyes):
    """Knocked out: X eyes (at picture coordinates), then turned upside down."""
    c = raw.copy()
    for x, y in eyes:
        c.rect(x - 1, y - 1, x + 1, y + 1, "7")
        for dx, dy in [(-1, -1), (1, -1), (0, 0), (-1, 1), (1, 1)]:
            c.set(x + dx, y + dy, "0")
    return outlined(c).flip_y()


def monsters():
    """(name, canvas) of every monster sprite, the struck ones included."""
    walker = outlined(WALKER_REST)
    bat = outlined(BAT_REST)
    crab = outlined(CRAB_REST)
    mole = outlined(MOLE_REST)
    snail = outlined(SNAIL_REST)
    out = [
        ("monster_walker", walker),
        ("monster_walker_moving", outlined(WALKER_MOVE)),
        ("monster_spikes_lowered", spikes("lowered")),
        ("monster_spikes_rising", spikes("rising")),
        ("monster_spikes_raised", spikes("raised")),
        ("monster_chaser", bat),
        ("monster_chaser_moving", outlined(BAT_MOVE)),
        ("monster_diagonal", crab),
        ("monster_diagonal_moving", outlined(CRAB_MOVE)),
        ("monster_blind", mole),
        ("monster_blind_moving", outlined(MOLE_MOVE)),
    ]
    for i, side in enumerate(["up", "right", "down", "left"]):
        out.append(("monster_cannon_" + side, cannon(i)))
    for i, side in enumerate(["up", "right", "down", "left"]):
        out.append(("monster_wall_cannon_" + side, wall_cannon_up().rot(i)))
    out += [
        ("monster_ghost_1", ghost_look(1)),
        ("monster_ghost_moving", ghost_look(1, moving=True)),
        ("monster_slow", snail),
        ("monster_slow_moving", outlined(SNAIL_MOVE)),
        ("monster_ghost_2", ghost_look(2)),
        ("monster_ghost_3", ghost_look(3)),
        ("monster_ghost_4", ghost_look(4)),
        ("monster_shot", shot()),
        ("monster_walker_struck", struck(WALKER_REST, [(7, 7), (11, 7)])),
        ("monster_chaser_struck", struck(BAT_REST, [(6, 6), (9, 6)])),
        ("monster_diagonal_struck", struck(CRAB_REST, [(6, 4), (9, 4)])),
        ("monster_blind_struck", struck(MOLE_REST, [(11, 7)])),
        ("monster_slow_struck", struck(SNAIL_REST, [(10, 2), (13, 2)])),
        ("monster_ghost_struck", struck(ghost_look(1, raw=True), [(7, 7), (10, 7)])),
    ]
    return out


def heroes():
    return [
        ("hero_rest", hero(HERO_REST)),
        ("hero_moving", hero(HERO_MOVE)),
        ("hero_hard_rest", hero(KNIGHT_REST)),
        ("hero_hard_moving", hero(KNIGHT_MOVE)),
    ]


# A walker's heading: a small yellow arrow pointing east, turned by the game to the way the
# walker goes next. Drawn apart from the walker so that its sprites stay as they are.
HEADING = pic("""
    00...
    0a0..
    0aa0.
    0aaa0
    0aa0.
    0a0..
    00...
""")


def heading():
    c = Canvas(16, 16)
    return c.pasted_centre(HEADING)
