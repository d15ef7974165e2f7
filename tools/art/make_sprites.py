#!/usr/bin/env python3
"""Writes the game's pixel art as text pictures: assets/sprites/*.txt and the sprite tables.

    python3 tools/art/make_sprites.py        # from the repository root

The drawings live in the draw_*.py modules beside this script; the text files are their output
and are checked in, so the game never runs Python. Rerun after changing a drawing and look at the
result with tools/art/contact_sheet.py.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import draw_board as board  # noqa: E402
import draw_creatures as creatures  # noqa: E402
import draw_things as things  # noqa: E402
import draw_treasures as treasures  # noqa: E402
import draw_story as story  # noqa: E402
import draw_ui as ui  # noqa: E402
from pixelart import Canvas, SpriteFile  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))
OUT = os.path.join(ROOT, "assets", "sprites")


def board_file():
    f = SpriteFile("Walls, floor, exits and the board's fixed tiles (16x16, one board cell).")
    f.add("wall_solid", board.wall_mass(), "outer wall with walls all round (the template picture)")
    for _, name, sides, corners in board.WALL_PIECES:
        f.add(name, board.wall_piece(sides, corners))
    f.add("floor", board.floor())
    f.add("floor_under_ice", board.floor_under_ice())
    f.add("dark_tile", board.dark_tile(), "darkness in front of the exit, 16 px = one cell at scale 1",
          ppu=16)
    for name, c in board.exits():
        f.add(name, c)
    f.add("inner_block", board.inner_block())
    f.add("chest_base", board.chest_base())
    f.add("switch_wall", board.switch_wall())
    f.add("switch_wall_lowered", board.switch_wall_lowered())
    f.add("switch_wall_flash", board.switch_wall_flash(), "first flash frame of a lowered wall")
    f.add("flash_block", board.white_block(), "second flash frame: lowered wall, opened chest")
    f.add("floor_switch", board.floor_switch(False))
    f.add("floor_switch_pressed", board.floor_switch(True))
    f.add("blast_switch", board.blast_switch(False))
    f.add("blast_switch_pressed", board.blast_switch(True))
    f.add("teleport_1", board.teleport(1))
    f.add("teleport_2", board.teleport(2))
    f.add("water", board.water())
    f.add("water_filled", board.water_filled())
    for lv in (1, 2, 3):
        f.add("ice_%d" % lv, board.ice(lv))
    f.add("torch_dark", board.torch(False))
    f.add("torch_lit", board.torch(True, 0))
    f.add("torch_lit_2", board.torch(True, 1), "flame animation frames")
    f.add("torch_lit_3", board.torch(True, 2))
    return f


def creatures_file():
    f = SpriteFile("The heroine (facing right when not mirrored) and the monsters (16x16).")
    for name, c in creatures.heroes():
        f.add(name, c)
    for name, c in creatures.monsters():
        f.add(name, c)
    f.add("heading", creatures.heading(), "the arrow of a walker's heading, pointing east")
    return f


def things_file():
    f = SpriteFile("Things on the floor, treasures and effects (16x16 unless said).")
    f.add("rock", things.rock())
    f.add("rock_pushed", things.rock(pushed=True), "a rock once it has been pushed")
    f.add("flash_round", things.round_flash(), "white flash of a pushed rock and an opened jar")
    f.add("rock_trail", things.rock_trail(), "dust left behind a sliding rock (8x8)")
    f.add("jar", things.jar())
    f.add("jar_broken", things.jar(broken=True))
    f.add("chest", things.chest())
    for i in range(4):
        f.add("explosion_%d" % (i + 1), things.explosion(i))
    f.add("touch_trail", things.touch_trail(), "dot following the finger (8x8)")
    f.add("blank", Canvas(16, 16), "nothing: an entry that is never shown")
    for name, c in treasures.treasures():
        f.add(name, c)
    return f


def story_file():
    f = SpriteFile("Story pictures, one per verse (24x24).")
    for name, c in story.story():
        f.add(name, c)
    return f


def ui_file():
    f = SpriteFile("Menu and view pieces (16x16) and the logo (96x24).")
    for name, c in ui.ui():
        f.add(name, c)
    f.add("logo", ui.logo(), "the title shown by the intro")
    return f


def wallsprites():
    """Index -> sprite name of the shared sprite table."""
    t = {idx: name for idx, name, _, _ in board.WALL_PIECES}
    t.update({
        12: "exit_open_down", 13: "exit_open_right", 14: "exit_open_left", 15: "exit_open_up",
        16: "hero_rest", 17: "hero_moving",
        18: "exit_closed_down", 19: "exit_closed_left", 20: "exit_closed_up",
        21: "exit_closed_right",
        22: "switch_wall_flash", 23: "flash_block", 24: "flash_round", 25: "rock_pushed",
        26: "jar_broken", 27: "chest_base", 28: "floor_under_ice",
        29: "monster_chaser_struck", 30: "monster_walker_struck",
        31: "monster_diagonal_struck", 32: "monster_blind_struck",
        43: "monster_ghost_struck", 44: "monster_slow_struck",
        49: "hero_hard_rest", 50: "hero_hard_moving",
        59: "sound_on", 60: "sound_off",
    })
    for i, (name, _) in enumerate(treasures.TREASURES):
        t[33 + i] = name
    for i in range(8):
        t[51 + i] = "story_%d" % (i + 1)
    return t


def treasures_images():
    t = {0: "blank"}
    for i, (name, _) in enumerate(treasures.treasures()):
        t[1 + i] = name
    return t


def enemysprites():
    return {i: name for i, (name, _) in enumerate(creatures.monsters()[:26])}


TABLE_NOTES = {
    "wallsprites": "the shared sprite table; 45 to 48 are shown by nothing and left empty",
    "TreasuresImages": "shelf pictures: 1-10 normal mode, 11-20 hard mode; 0 is never shown",
    "enemysprites": "every monster's own sprites (the Enemy template's list)",
}


def tables_text(tables, known):
    out = ["# Sprite tables: INDEX SPRITENAME, naming sprites of the other files.",
           "# Generated by tools/art/make_sprites.py: edit the tables there and rerun it.", ""]
    for name, entries in tables.items():
        out.append("# " + TABLE_NOTES[name])
        out.append("table " + name)
        for idx in sorted(entries):
            assert entries[idx] in known, (name, idx, entries[idx])
            out.append("%d %s" % (idx, entries[idx]))
        out.append("")
    return "\n".join(out)


def main():
    os.makedirs(OUT, exist_ok=True)
    files = {"board.txt": board_file(), "creatures.txt": creatures_file(),
             "things.txt": things_file(), "story.txt": story_file(), "ui.txt": ui_file()}
    known = set()
    for name, f in files.items():
        f.write(os.path.join(OUT, name))
        known |= f.names
    tables = {"wallsprites": wallsprites(), "TreasuresImages": treasures_images(),
              "enemysprites": enemysprites()}
    with open(os.path.join(OUT, "tables.txt"), "w") as out:
        out.write(tables_text(tables, known))
    print("wrote", ", ".join(sorted(files)), "and tables.txt")


if __name__ == "__main__":
    main()
