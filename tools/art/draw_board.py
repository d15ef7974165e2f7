"""The board's own tiles: walls, floor, exits, blocks, water, ice, switches, pads and torches.

Every tile is 16x16 and opaque where it stands on its own (nothing is drawn beneath it); objects
that sit on a floor tile leave the floor to show through.

Walls: the solid mass is navy, close to the background, so the rooms read as carved out of it.
Each side of a wall that faces open floor gets the same three-pixel rim (a black line against
the floor, then a light and a lavender band), and the inner corners turn that rim around a
single floor corner, so any room shape gets one clean outline.
"""

from pixelart import Canvas, pic

N = 16
RIM = ["0", "6", "d"]  # from the floor inwards


def wall_mass():
    c = Canvas(N, N, "1")
    # Low-contrast bricks: mortar lines one shade darker than the navy.
    for y in range(N):
        for x in range(N):
            row = y // 4
            joint = (x + (4 if row % 2 else 0)) % 8 == 7
            if y % 4 == 3 or joint:
                c.set(x, y, "0")
    return c


def wall_piece(sides=(), corners=()):
    """The wall mass with a rim on the open `sides` ("top", "bottom", "left", "right") and
    around the open diagonal `corners` ("tl", "tr", "bl", "br")."""
    c = wall_mass()
    for y in range(N):
        for x in range(N):
            dist = []
            if "top" in sides:
                dist.append(y)
            if "bottom" in sides:
                dist.append(N - 1 - y)
            if "left" in sides:
                dist.append(x)
            if "right" in sides:
                dist.append(N - 1 - x)
            for k in corners:
                dx = x if "l" in k else N - 1 - x
                dy = y if "t" in k else N - 1 - y
                dist.append(max(dx, dy))
            if dist and min(dist) < len(RIM):
                c.set(x, y, RIM[min(dist)])
    return c


# Index in the wall table -> (name, open sides, open corners).
WALL_PIECES = [
    (0, "wall_inner_corner_br", (), ("br",)),
    (1, "wall_face_down", ("bottom",), ()),
    (2, "wall_inner_corner_bl", (), ("bl",)),
    (3, "wall_face_right", ("right",), ()),
    (4, "wall_face_left", ("left",), ()),
    (5, "wall_inner_corner_tr", (), ("tr",)),
    (6, "wall_face_up", ("top",), ()),
    (7, "wall_inner_corner_tl", (), ("tl",)),
    (8, "wall_outer_corner_tl", ("top", "left"), ()),
    (9, "wall_outer_corner_tr", ("top", "right"), ()),
    (10, "wall_outer_corner_bl", ("bottom", "left"), ()),
    (11, "wall_outer_corner_br", ("bottom", "right"), ()),
]


def floor():
    c = Canvas(N, N, "5")
    # Flagstone seams along the top and left edge, so tiles form a quiet grid.
    c.rect(0, 0, 15, 0, "0")
    c.rect(0, 0, 0, 15, "0")
    for x, y in [(4, 4), (11, 9), (6, 12), (12, 3)]:
        c.set(x, y, "d")
    c.set(5, 4, "0")
    c.set(12, 9, "0")
    return c


def floor_under_ice():
    """The dark water hole that ice covers; she falls in when the ice breaks."""
    c = floor()
    c.rect(2, 2, 13, 13, "1")
    c.frame(2, 2, 13, 13, "0")
    for x, y in [(2, 2), (13, 2), (2, 13), (13, 13)]:
        c.set(x, y, "5")
    c.line(4, 6, 7, 6, "c")
    c.line(8, 10, 11, 10, "c")
    c.line(5, 11, 6, 11, "d")
    c.line(10, 5, 11, 5, "d")
    return c


def dark_tile():
    """The darkness of the doorway, drawn toward the board in front of the exit."""
    c = Canvas(N, N, "0")
    for x, y in [(0, 0), (15, 0), (0, 15), (15, 15)]:
        c.set(x, y, ".")
    return c


def exit_open_down():
    """A doorway in the wall, open toward the board below: an arch, and steps going down into
    the dark, narrower and darker the deeper they go."""
    c = wall_piece(("bottom",))
    c.rect(3, 1, 12, 1, "d")            # the arch
    c.rect(2, 2, 13, 15, "6")           # lit evenly: the four exits are turns of one
    c.rect(3, 3, 12, 15, "7")
    c.rect(4, 4, 11, 15, "0")           # the dark inside
    c.rect(5, 3, 10, 3, "0")
    for y, x0, x1, ch in [(6, 6, 9, "1"), (9, 5, 10, "5"), (12, 4, 11, "d")]:
        c.rect(x0, y, x1, y, ch)
    return c


def exit_closed_down():
    """The same doorway shut by a studded door with a lock."""
    c = exit_open_down()
    c.rect(4, 4, 11, 15, "4")
    c.rect(5, 3, 10, 3, "4")
    for x in (6, 9):
        c.rect(x, 3, x, 15, "2")
    c.rect(4, 6, 11, 6, "0")
    c.rect(4, 13, 11, 13, "0")
    c.rect(6, 8, 9, 11, "a")            # the lock plate
    c.rect(7, 9, 8, 9, "0")
    c.set(7, 10, "0")
    c.rect(6, 11, 9, 11, "9")
    c.rect(9, 8, 9, 11, "9")
    return c


def exits():
    """(name, canvas) for the four open and four closed exits, named by the board's side."""
    out = []
    for i, side in enumerate(["down", "left", "up", "right"]):
        out.append(("exit_open_" + side, exit_open_down().rot(i)))
    for i, side in enumerate(["down", "left", "up", "right"]):
        out.append(("exit_closed_" + side, exit_closed_down().rot(i)))
    return out


def inner_block():
    """A loose stone block standing on the floor (code 9, and no wall rule)."""
    c = floor()
    c.rect(1, 1, 14, 14, "0")
    c.rect(2, 2, 13, 13, "d")
    c.rect(2, 2, 13, 3, "6")
    c.rect(2, 2, 3, 13, "6")
    c.set(2, 2, "7")
    c.set(3, 3, "7")
    c.rect(2, 12, 13, 13, "5")
    c.rect(12, 2, 13, 13, "5")
    c.rect(5, 6, 10, 9, "5")
    c.rect(5, 6, 10, 6, "1")
    c.rect(5, 6, 5, 9, "1")
    return c


def chest_base():
    """The pedestal under a chest; it stays when the chest has gone."""
    c = floor()
    c.rect(1, 3, 14, 14, "0")
    c.rect(2, 4, 13, 13, "6")
    c.rect(2, 11, 13, 13, "d")
    c.rect(2, 4, 13, 4, "7")
    c.rect(4, 6, 11, 9, "d")
    c.rect(5, 7, 10, 8, "5")
    return c


SWITCH_MARK = pic("""
    ..a..
    .aaa.
    aa0aa
    .aaa.
    ..a..
""")


def switch_wall():
    """A raised gate: hazard stripes round the floor switch's yellow diamond."""
    c = Canvas(N, N)
    c.rect(0, 0, 15, 15, "0")
    for y in range(1, 15):
        for x in range(1, 15):
            c.set(x, y, "a" if (x + y) % 6 < 3 else "0")
    c.frame(1, 1, 14, 14, "9")
    c.rect(4, 4, 11, 11, "0")
    c.paste(SWITCH_MARK, 5, 5)
    c.rect(4, 12, 11, 12, "9")
    return c


def switch_wall_lowered():
    c = Canvas(N, N)
    c.frame(1, 1, 14, 14, "0")
    c.frame(2, 2, 13, 13, "1")
    c.paste(SWITCH_MARK.recolor({"a": "5", "0": "1"}), 5, 5)
    return c


def switch_wall_flash():
    """First flash frame: the gate still there, its edges gone white."""
    c = switch_wall()
    return c.recolor({"0": "7", "9": "7", "a": "6"})


def white_block():
    """Plain white square: the second flash of a lowered wall and an opened chest."""
    c = Canvas(N, N, "7")
    for x, y in [(0, 0), (15, 0), (0, 15), (15, 15)]:
        c.set(x, y, ".")
    return c


def floor_switch(pressed):
    c = floor()
    if pressed:
        c.rect(3, 3, 12, 12, "0")
        c.rect(4, 4, 11, 11, "1")
        c.paste(SWITCH_MARK.recolor({"a": "9", "0": "4"}), 6, 6)
    else:
        c.rect(2, 2, 13, 13, "0")
        c.rect(3, 3, 12, 11, "6")
        c.rect(3, 12, 12, 12, "d")
        c.rect(3, 3, 12, 3, "7")
        c.rect(5, 5, 10, 10, "0")
        c.paste(SWITCH_MARK, 5, 5)
    return c


STAR = pic("""
    ...7...
    7..7..7
    .77777.
    7777777
    .77777.
    7..7..7
    ...7...
""")


def blast_switch(pressed):
    """A round red button marked with a white burst: it blows up the board."""
    c = floor()
    if pressed:
        c.disc(7.5, 7.5, 5.6, "0")
        c.disc(7.5, 7.5, 4.6, "2")
        c.paste(STAR.recolor({"7": "8"}), 5, 5)
    else:
        c.disc(7.5, 8.5, 6.6, "0")
        c.disc(7.5, 8.5, 5.6, "2")
        c.disc(7.5, 7.0, 5.6, "0")
        c.disc(7.5, 7.0, 4.6, "8")
        c.set(5, 3, "e")
        c.set(4, 4, "e")
        c.paste(STAR, 4, 4)
    return c


def teleport(which):
    """Both pads of a pair alike, a blue round ring with a dot, so that the eye pairs them: a
    level holds one pair at most, and either pad sends her to the other."""
    del which  # the two pads share one drawing
    c = floor()
    c.disc(7.5, 7.5, 6.9, "0")
    c.ring(7.5, 7.5, 4.2, 6.0, "c")
    c.ring(7.5, 7.5, 5.0, 5.6, "7")
    c.disc(7.5, 7.5, 4.1, "1")
    c.disc(7.5, 7.5, 1.6, "c")
    for x, y in [(7, 3), (8, 3), (3, 7), (3, 8), (12, 7), (12, 8), (7, 12), (8, 12)]:
        c.set(x, y, "1")
    return c


def water():
    c = floor()
    c.rect(1, 1, 14, 14, "0")
    c.rect(2, 2, 13, 13, "c")
    c.rect(2, 2, 13, 3, "1")            # the shaded far bank
    for x, y, w in [(4, 6, 3), (9, 8, 3), (5, 11, 2), (10, 12, 2)]:
        c.rect(x, y, x + w - 1, y, "7")
    for x, y in [(1, 1), (14, 1), (1, 14), (14, 14)]:
        c.set(x, y, "5")
    return c


def water_filled():
    """The pool once a rock has sunk into it: stones level with the floor."""
    c = water()
    c.rect(2, 2, 13, 13, "1")
    for cx, cy in [(5, 5), (10, 5), (4.5, 10), (9.5, 10.5)]:
        c.disc(cx, cy, 2.6, "d")
        c.disc(cx - 0.6, cy - 0.6, 1.3, "6")
    return c


def ice(level):
    """Crack levels 1 to 3; level 3 shows the dark water through its holes."""
    c = Canvas(N, N, "c")
    c.frame(0, 0, 15, 15, "1")
    c.rect(1, 1, 14, 1, "7")
    c.rect(1, 1, 1, 14, "7")
    c.rect(2, 2, 4, 2, "7")
    c.line(3, 12, 5, 10, "7")
    c.line(11, 4, 12, 3, "7")
    cracks = [
        [(6, 5, 9, 8), (9, 8, 8, 11)],
        [(2, 9, 6, 8), (6, 8, 9, 5), (9, 5, 13, 6), (9, 8, 10, 13)],
        [(1, 6, 5, 7), (5, 7, 8, 4), (8, 4, 8, 1), (8, 4, 13, 8), (5, 7, 6, 13), (9, 9, 14, 12)],
    ]
    for lv in range(level):
        for x0, y0, x1, y1 in cracks[lv]:
            c.line(x0, y0, x1, y1, "0" if lv == level - 1 else "1")
    if level == 3:
        for cx, cy in [(10.5, 10.5), (4, 4)]:
            c.disc(cx, cy, 1.7, "1")
            c.disc(cx, cy, 0.8, "0")
    return c


def torch(lit, frame=0):
    """A brazier standing on the floor; lit, a flame rises from it."""
    c = floor()
    c.ellipse(7.5, 11, 5.6, 3.4, "0")
    c.ellipse(7.5, 10.5, 4.6, 2.4, "6")
    c.ellipse(7.5, 10.0, 3.6, 1.4, "5")
    c.rect(6, 13, 9, 14, "0")
    c.rect(7, 13, 8, 13, "d")
    if not lit:
        c.ellipse(7.5, 10.0, 3.6, 1.4, "0")
        for x, y in [(6, 10), (9, 9), (8, 10)]:
            c.set(x, y, "4")
        for x, y in [(8, 7), (7, 6), (7, 5), (8, 4), (8, 3)]:  # a wisp of smoke
            c.set(x, y, "d")
        return c
    flames = [
        pic("""
            ....8....
            ...888...
            ..88988..
            ..89a98..
            .89aaa98.
            .89a7a98.
            .89a7a98.
            ..89a98..
        """),
        pic("""
            .....8...
            ....88...
            ..8898...
            ..89a98..
            .89aa798.
            .89a7a98.
            .89a7a98.
            ..89a98..
        """),
        pic("""
            ...8.....
            ...88....
            ...8988..
            ..89a98..
            .897aa98.
            .89a7a98.
            .89a7a98.
            ..89a98..
        """),
    ]
    f = flames[frame].outline("0")
    c.paste(f, 3, 0)
    return c
