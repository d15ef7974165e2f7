#!/usr/bin/env python3
"""Draws the heroine and each monster on a floor tile, from the game's own sprites, for the
README's table of monsters: docs/monsters/NAME.png, four screen pixels to a sprite pixel.

    python3 tools/art/monster_pictures.py [--out docs/monsters]
"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from pixelart import Image, read_folder  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))

# Picture name: (ground sprite, the sprite on it). Wall cannons sit in a wall.
PICTURES = {
    "heroine": ("floor", "hero_rest"),
    "walker": ("floor", "monster_walker"),
    "spikes": ("floor", "monster_spikes_raised"),
    "chaser": ("floor", "monster_chaser"),
    "diagonal": ("floor", "monster_diagonal"),
    "blind": ("floor", "monster_blind"),
    "slow": ("floor", "monster_slow"),
    "ghost": ("floor", "monster_ghost_1"),
    "cannon": ("floor", "monster_cannon_right"),
    "wall_cannon": ("wall_solid", "monster_wall_cannon_down"),
    "shot": ("floor", "monster_shot"),
}
SCALE = 4


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", default=os.path.join(ROOT, "docs", "monsters"))
    args = parser.parse_args()
    sprites, _ = read_folder(os.path.join(ROOT, "assets", "sprites"))
    os.makedirs(args.out, exist_ok=True)
    for name, (ground, sprite) in PICTURES.items():
        g, s = sprites[ground], sprites[sprite]
        image = Image(g.w * SCALE, g.h * SCALE)
        image.draw(g, 0, 0, SCALE)
        image.draw(s, (g.w - s.w) * SCALE // 2, (g.h - s.h) * SCALE // 2, SCALE)
        image.save(os.path.join(args.out, name + ".png"))


if __name__ == "__main__":
    main()
