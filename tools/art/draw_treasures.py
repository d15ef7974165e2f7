"""The ten treasures (16x16), and their gold and silver versions for hard mode's shelf."""

from pixelart import Canvas, pic

PASTRY = pic("""
    .ffffffffff.
    f4444444444f
    f4eeeeeeee4f
    f4e8ee7eee4f
    f4eeceeeae4f
    f4eeeebee84f
    f4e7eeeeee4f
    f4eeeaee7e4f
    f4ebeee8ee4f
    f4eeeeeeee4f
    f4444444444f
    .ffffffffff.
""")

PADDLE = pic("""
    ....888.......
    ..8888888.....
    .888888888....
    .8888888888...
    888888888888..
    888888888888..
    888888888888..
    .8888888888...
    .888888888....
    ..8888888..77.
    ....444...7777
    ....444...7777
    ....444....77.
    ....444.......
""")

CONTROLLER = pic("""
    ..666666666666..
    .66666666666666.
    6606666666688666
    6000666666688666
    66066666cc666666
    666666666cc66666
    .66666666666666.
    .666666..666666.
    ..6666....6666..
""")

FISHBOWL = pic("""
    ....666666....
    ...6......6...
    ..6cccccccc6..
    .6c7cccccccc6.
    6c7cccc999ccc6
    6c7ccc99909cc6
    6cccc9999999c6
    6cccccc999ccc6
    6ccccc9c999cc6
    .6cccccccccc6.
    ..6cccccccc6..
    ...66666666...
""")

KEY = pic("""
    ..6666........
    .677776.......
    6766667.......
    6760067.......
    6766667.......
    .6777766666666
    ..66666777777d
    ........6d.6d.
    ........6d.6d.
    ..............
""")

BOWLING = pic("""
    ....2222....
    ..22222222..
    .2227d22222.
    .22722000222
    22222200222.
    22222222002.
    222222220022
    22222222222.
    .222222222d.
    .22222222dd.
    ..222222dd..
    ....dddd....
""")

PICK = pic("""
    eeeeeeeeeeee
    e7777eeeeee8
    e7eeeeeeee8.
    .e7eeeeeee8.
    .eeeeeeeee8.
    ..eeeeeee8..
    ..eeeeeee8..
    ...eeeee8...
    ....eee8....
    .....e8.....
""")

SHADES = pic("""
    8888888888888888
    8000000880000008
    8c00000880c00008
    80c0000880c00008
    8000000..8000008
    .800008...80008.
    ..8888.....888..
""")

LINT_1 = pic("""
    ....6..6....
    ..66d66d6...
    .6dd666dd6..
    6d6dd6d66d6.
    .666ddd6dd66
    6dd66d666d6.
    .6d6dd6dd6..
    ..66.6d66...
    .....6......
""")

LINT_2 = pic("""
    ......d.....
    ...dd.dcd...
    ..dccdcdcd..
    .dcdccdccdd.
    dcccdccdcccd
    .dcdccdcdcd.
    ..dddcdcdd..
    ....d.dd....
""")

TREASURES = [  # (name, picture) by treasure number 1..10
    ("treasure_pastry", PASTRY),
    ("treasure_paddle", PADDLE),
    ("treasure_controller", CONTROLLER),
    ("treasure_fishbowl", FISHBOWL),
    ("treasure_key", KEY),
    ("treasure_bowling_ball", BOWLING),
    ("treasure_guitar_pick", PICK),
    ("treasure_shades", SHADES),
    ("treasure_lint", LINT_1),
    ("treasure_lint_2", LINT_2),
]

GOLD = {"1": "4", "2": "4", "3": "4", "4": "4", "5": "4", "d": "9", "8": "9", "e": "9",
        "c": "9", "b": "9", "9": "9", "6": "a", "f": "a", "a": "a", "7": "7"}
SILVER = {"1": "5", "2": "5", "3": "5", "4": "5", "5": "5", "d": "d", "8": "d", "e": "d",
          "c": "6", "b": "6", "9": "6", "6": "6", "f": "7", "a": "7", "7": "7"}


def framed(p):
    c = Canvas(16, 16)
    c.pasted_centre(p)
    return c.outline("0")


# Where the plain gold ramp would lose a detail, the detail keeps its own colour.
GOLD_KEEPS = {
    "treasure_fishbowl": {"c": "c", "6": "6", "9": "a"},  # a gold fish in clear water
    "treasure_guitar_pick": {"8": "4"},
    "treasure_shades": {"8": "9", "c": "7"},
}


def treasures():
    """(name, canvas): the ten treasures, then the ten hard-mode versions."""
    out = [(name, framed(p)) for name, p in TREASURES]
    for i, (name, p) in enumerate(TREASURES):
        metal = dict(GOLD, **GOLD_KEEPS.get(name, {})) if i < 8 else SILVER
        out.append((name.replace("treasure_", "treasure_gold_" if i < 8 else "treasure_silver_"),
                    framed(p).recolor(metal)))
    return out
