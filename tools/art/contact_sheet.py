#!/usr/bin/env python3
"""Renders the text pictures to PNG for a look: every sprite with its name, and sample rooms
laid out with the wall and exit rules, as the board shows them.

    python3 tools/art/contact_sheet.py [--out /tmp/contact.png] [--board /tmp/board.png]
"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from pixelart import Image, read_folder, read_font  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))
BG = (30, 44, 82)
LABEL = (194, 195, 199)


def load():
    sprites, tables = read_folder(os.path.join(ROOT, "assets", "sprites"))
    font_path = os.path.join(ROOT, "assets", "font.txt")
    font = read_font(font_path) if os.path.exists(font_path) else ({}, 0)
    return sprites, tables, font


def contact(sprites, font, path, scale=3, cols=12):
    pad = 6
    small = [s.w for s in sprites.values() if s.w <= 32] or [16]
    cell_w = max(116, max(small) * scale + 8)
    names = list(sprites)
    rows = []
    for name in names:
        s = sprites[name]
        rows.append((name, s))
    # Row heights follow the tallest sprite in the row.
    layout, y = [], pad
    for i in range(0, len(rows), cols):
        chunk = rows[i:i + cols]
        h = max(s.h * scale if s.w <= 32 else s.h for _, s in chunk)
        layout.append((y, chunk, h))
        y += h + 14 + pad
    img = Image(cols * cell_w + pad, y, BG)
    for y0, chunk, h in layout:
        for j, (name, s) in enumerate(chunk):
            x0 = pad + j * cell_w
            sc = scale if s.w <= 32 else 1
            img.fill(x0 - 1, y0 - 1, s.w * sc + 2, s.h * sc + 2, (0, 0, 0))
            img.fill(x0, y0, s.w * sc, s.h * sc, (60, 70, 110))
            img.draw(s, x0, y0, sc)
            if font[1]:
                img.text(name, x0, y0 + h + 3, font, LABEL, 1, cell_w - 4)
    img.save(path)


# Sample rooms of tile codes, nine cells a row, to look at how the pieces join.
ROOMS = [
    [
        "0 0 0 0 2 0 0 0 0",
        "0 1 1 1 1 1 1 1 0",
        "0 1 0 0 1 0 0 1 0",
        "0 1 0 1 1 1 0 1 0",
        "0 3 1 1 0 1 1 12 0",
        "0 1 0 1 1 1 0 1 0",
        "0 1 0 0 1 0 0 1 0",
        "0 1 1 1 1 1 1 1 0",
        "0 0 0 0 0 0 0 0 0",
    ],
    [
        "0 0 0 0 0 0 0 0 0",
        "0 0 4 1 0 1 8 0 0",
        "0 1 1 1 1 1 1 1 0",
        "2 1 9 30 31 9 5 1 0",
        "0 0 1 11 1 10 1 0 0",
        "0 0 7 1 3 1 6 0 0",
        "0 0 0 27 28 29 0 0 0",
        "0 0 0 43 0 1 0 0 0",
        "0 0 0 0 0 0 0 0 0",
    ],
    [
        "0 0 0 79 0 0 0 0 0",
        "0 13 1 1 1 20 1 25 0",
        "0 1 17 18 19 1 26 1 0",
        "0 41 1 1 3 1 1 42 0",
        "0 0 21 1 1 1 23 0 0",
        "78 1 1 1 1 1 1 1 80",
        "0 1 1 22 1 24 1 1 0",
        "0 0 0 0 1 0 0 0 0",
        "0 0 0 0 2 0 0 0 0",
    ],
]

# What each tile code shows (bottom first), by sprite name or wallsprites index.
TILE = {
    1: ["floor"], 3: ["floor", "hero_rest"], 4: ["torch_dark"], 5: ["teleport_1"],
    6: ["teleport_2"], 7: ["floor_switch"], 8: ["torch_lit"], 9: ["inner_block"],
    10: ["floor", "switch_wall"], 11: ["water_filled", "water"], 12: ["floor", "rock"],
    13: ["floor", "monster_walker"], 14: ["floor", "monster_walker"],
    15: ["floor", "monster_walker"], 16: ["floor", "monster_walker"],
    17: ["floor", "monster_spikes_lowered"], 18: ["floor", "monster_spikes_rising"],
    19: ["floor", "monster_spikes_raised"], 20: ["floor", "monster_chaser"],
    21: ["monster_cannon_up"], 22: ["monster_cannon_right"], 23: ["monster_cannon_down"],
    24: ["monster_cannon_left"], 25: ["floor", "monster_diagonal"],
    26: ["floor", "monster_blind"], 27: ["floor_under_ice", "ice_1"],
    28: ["floor_under_ice", "ice_2"], 29: ["floor_under_ice", "ice_3"], 30: ["floor", "jar"],
    31: ["chest_base", "chest"], 41: ["floor", "monster_ghost_1"],
    42: ["floor", "monster_slow"], 43: ["blast_switch"],
}
WALL_CANNON = {77: "monster_wall_cannon_up", 78: "monster_wall_cannon_right",
               79: "monster_wall_cannon_down", 80: "monster_wall_cannon_left"}


def wall_index(g, i):
    def closed(j):
        v = g[j] if 0 <= j < len(g) else 0
        return v in (0, 2) or v >= 77

    L, R, A, B = closed(max(i - 1, 0)), closed(i + 1), closed(max(i - 9, 0)), closed(i + 9)
    AL, AR = closed(max(i - 10, 0)), closed(max(i - 8, 0))
    BL, BR = closed(i + 8), closed(i + 10)
    rules = [
        (R and B and not BR, 0), (L and B and not BL, 2), (R and A and not AR, 5),
        (L and A and not AL, 7), (A and B and not R, 3), (A and B and not L, 4),
        (L and R and not B, 1), (L and R and not A, 6), (A and not B and not R, 11),
        (A and not B and not L, 10), (B and not A and not R, 9), (B and not A and not L, 8),
    ]
    for cond, idx in rules:
        if cond:
            return idx
    return None


def exit_index(g, i):
    for j, idx in [(i + 9, 12), (i - 1, 14), (i + 1, 13), (i - 9, 15)]:
        if 0 <= j < len(g) and g[j] >= 1:
            return idx
    return None


def board(sprites, tables, path, scale=2):
    ws = tables.get("wallsprites", {})

    def by_index(idx):
        return sprites.get(ws.get(idx, ""), None)

    cell = 16 * scale
    gap = cell
    img = Image(len(ROOMS) * (9 * cell + gap) + gap, 9 * cell + 2 * gap, BG)
    for n, room in enumerate(ROOMS):
        g = [int(v) for row in room for v in row.split()] + [0] * 20
        ox, oy = gap + n * (9 * cell + gap), gap
        cannons = []
        for i in range(83):
            v = g[i]
            if v in WALL_CANNON:
                cannons.append((i, WALL_CANNON[v]))
                g[i] = v = 0
            x, y = ox + (i % 9) * cell, oy + (i // 9) * cell
            if i >= 81:
                continue
            layers = []
            if v == 0:
                idx = wall_index(g, i)
                layers = [by_index(idx) if idx is not None else sprites.get("wall_solid")]
            elif v == 2:
                idx = exit_index(g, i)
                layers = [by_index(idx) if idx is not None else sprites.get("exit_open_down")]
            else:
                layers = [sprites.get(name) for name in TILE.get(v, [])]
            for s in layers:
                if s is not None:
                    img.draw(s, x, y, scale)
        for i, name in cannons:
            s = sprites.get(name)
            if s is not None:
                img.draw(s, ox + (i % 9) * cell, oy + (i // 9) * cell, scale)
    img.save(path)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default="/tmp/contact.png")
    ap.add_argument("--board", default="/tmp/board.png")
    ap.add_argument("--match", default="", help="only sprites whose name contains this")
    ap.add_argument("--scale", type=int, default=3)
    ap.add_argument("--cols", type=int, default=12)
    args = ap.parse_args()
    sprites, tables, font = load()
    shown = {k: v for k, v in sprites.items() if args.match in k}
    contact(shown, font, args.out, args.scale, args.cols)
    board(sprites, tables, args.board)
    print("wrote", args.out, "and", args.board)


if __name__ == "__main__":
    main()
