#!/usr/bin/env python3
"""Draws the game's icons from its own sprites: the heroine on the deep blue of the board's
background, in whole sprite pixels. Run by the build, never checked in.

    python3 tools/art/make_icons.py --hicolor DIR   DIR/NxN/apps/org.example.ninecells.png
    python3 tools/art/make_icons.py --web DIR       DIR/icon-192.png, icon-512.png,
                                                    icon-maskable-512.png
"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from pixelart import Image, read_pictures  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))
APP_ID = "org.example.ninecells"
BACKGROUND = (29, 43, 83)  # palette colour 1, the board's deep blue
HICOLOR_SIZES = (16, 32, 48, 64, 128, 256, 512)


def cropped(canvas):
    """The sprite cut to its opaque pixels."""
    rows = [y for y in range(canvas.h) if any(canvas.opaque(x, y) for x in range(canvas.w))]
    cols = [x for x in range(canvas.w) if any(canvas.opaque(x, y) for y in range(canvas.h))]
    out = type(canvas)(cols[-1] - cols[0] + 1, rows[-1] - rows[0] + 1)
    for y in range(out.h):
        for x in range(out.w):
            out.px[y][x] = canvas.px[rows[0] + y][cols[0] + x]
    return out


def icon(sprite, size, fill):
    """A size x size picture with the sprite as large as whole pixels allow within `fill` of the
    side (a maskable icon keeps its picture inside the circle of 80% of the side)."""
    scale = max(1, int(size * fill) // max(sprite.w, sprite.h))
    image = Image(size, size, BACKGROUND)
    image.draw(sprite, (size - sprite.w * scale) // 2, (size - sprite.h * scale) // 2, scale)
    return image


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--hicolor", help="a hicolor icon theme folder to fill")
    parser.add_argument("--web", help="the web app's folder")
    args = parser.parse_args()
    if not args.hicolor and not args.web:
        parser.error("give --hicolor DIR, --web DIR or both")
    sprites, _ = read_pictures(os.path.join(ROOT, "assets", "sprites", "creatures.txt"))
    heroine = cropped(sprites["hero_rest"])
    if args.hicolor:
        for size in HICOLOR_SIZES:
            folder = os.path.join(args.hicolor, f"{size}x{size}", "apps")
            os.makedirs(folder, exist_ok=True)
            icon(heroine, size, 1.0 if size <= 16 else 0.8).save(
                os.path.join(folder, APP_ID + ".png"))
    if args.web:
        os.makedirs(args.web, exist_ok=True)
        icon(heroine, 192, 0.8).save(os.path.join(args.web, "icon-192.png"))
        icon(heroine, 512, 0.8).save(os.path.join(args.web, "icon-512.png"))
        # The safe zone is a circle of 40% radius: a square of side 0.8/sqrt(2) fits in it.
        icon(heroine, 512, 0.56).save(os.path.join(args.web, "icon-maskable-512.png"))


if __name__ == "__main__":
    main()
