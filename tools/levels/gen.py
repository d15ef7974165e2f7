"""Board candidates for a level: random rooms filled with the tiles a level is to use, each
tried with the solver, the best kept for a designer to look at.

    python3 tools/levels/gen.py LEVEL CODES [--tries N] [--box X0 Y0 W H] [--cells N]
                                 [--length LO HI] [--floorless] [--mask FILE] [--jobs N]

CODES are the tile codes besides walls, exit and start, such as 1,4,9 (a code may carry a count
range: 4:2-3). Every candidate that the solver wins within --length is printed as a catalogue
entry with its shortest solution, the best (longest detour over the plain walk) last.
Python 3 standard library only.
"""
import argparse
import collections
import multiprocessing
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import board  # noqa: E402
import lvl  # noqa: E402

# How many of each tile a room gets unless told otherwise.
DEFAULT_COUNTS = {
    4: (1, 4), 8: (1, 3), 5: (1, 1), 6: (1, 1), 7: (1, 1), 9: (1, 5), 10: (1, 4), 11: (1, 3),
    12: (1, 3), 13: (1, 2), 14: (1, 2), 15: (1, 2), 16: (1, 2), 17: (1, 2), 18: (1, 2),
    19: (1, 2), 20: (1, 2), 21: (1, 1), 22: (1, 1), 23: (1, 1), 24: (1, 1), 25: (1, 3),
    26: (1, 2), 27: (2, 6), 28: (1, 4), 29: (1, 2), 30: (1, 4), 41: (1, 2), 42: (1, 2),
    43: (1, 1), 77: (1, 1), 78: (1, 1), 79: (1, 1), 80: (1, 1),
}
CHESTS = range(31, 39)
WALL_CANNONS = (77, 78, 79, 80)
FLOOR_LIKE = (4, 8, 27, 28, 30)  # what a floorless room is made of


def neighbours(c):
    x, y = c
    return [(x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)]


def inside(c):
    return 0 <= c[0] <= 8 and 0 <= c[1] <= 8


def blob(rng, box, size):
    x0, y0, w, h = box
    cells = {(rng.randrange(x0, x0 + w), rng.randrange(y0, y0 + h))}
    while len(cells) < size:
        x, y = rng.choice(sorted(cells))
        n = rng.choice(neighbours((x, y)))
        if x0 <= n[0] < x0 + w and y0 <= n[1] < y0 + h:
            cells.add(n)
    return cells


def rooms(rng, box, size):
    """Rectangles laid side by side until the room has about `size` cells: halls and corridors
    rather than a shapeless blob."""
    x0, y0, w, h = box
    cells = set()
    while len(cells) < size:
        rw, rh = rng.choice([(1, rng.randint(2, 4)), (rng.randint(2, 4), 1),
                             (rng.randint(2, 3), rng.randint(2, 3))])
        rx = rng.randrange(x0, x0 + max(1, w - rw + 1))
        ry = rng.randrange(y0, y0 + max(1, h - rh + 1))
        new = {(x, y) for x in range(rx, rx + rw) for y in range(ry, ry + rh)}
        if cells and not any(n in cells for c in new for n in neighbours(c)):
            continue
        cells |= new
    return cells


def walk_distance(region, start, goal_side):
    seen = {start: 0}
    q = collections.deque([start])
    while q:
        c = q.popleft()
        if c == goal_side:
            return seen[c]
        for n in neighbours(c):
            if n in region and n not in seen:
                seen[n] = seen[c] + 1
                q.append(n)
    return None


def candidate(args_tuple):
    level, codes, seed, box, size, floorless, mask, length, moves = args_tuple
    rng = random.Random(seed)
    region = set(mask) if mask else (rooms(rng, box, size) if seed % 2 else blob(rng, box, size))
    grid = {c: 0 for c in [(x, y) for x in range(9) for y in range(11)]}
    cells = sorted(region)
    rng.shuffle(cells)
    start = cells.pop()
    # The exit: a wall cell next to exactly one room cell, away from the start.
    sides = [n for c in region for n in neighbours(c)
             if inside(n) and n not in region and
             sum(m in region for m in neighbours(n)) == 1]
    if not sides:
        return None
    sides.sort(key=lambda n: -abs(n[0] - start[0]) - abs(n[1] - start[1]) + rng.random() * 3)
    exit_ = sides[0]
    before_exit = [m for m in neighbours(exit_) if m in region][0]
    for c in region:
        grid[c] = 1 if not floorless else rng.choice([v for v in FLOOR_LIKE if v in codes] or [1])
    grid[start] = 3
    grid[exit_] = 2
    free = [c for c in cells if c != before_exit]
    for code, (lo, hi) in codes.items():
        if code in (1,) or (floorless and code in FLOOR_LIKE and code not in (30,)):
            continue
        n = rng.randint(lo, hi)
        for _ in range(n):
            if code in WALL_CANNONS:
                # On a wall, facing into the room.
                step = {77: (0, 1), 78: (1, 0), 79: (0, -1), 80: (-1, 0)}[code]
                spots = [c for c in grid if grid[c] == 0 and inside(c) and
                         (c[0] + step[0], c[1] - step[1]) in region]
                if spots:
                    grid[rng.choice(sorted(spots))] = code
                continue
            if not free:
                break
            c = free.pop()
            grid[c] = code
    flat = [grid[(i % 9, i // 9)] for i in range(99)]
    if not floorless and 1 not in flat:
        return None
    e = lvl.Entry(level)
    e.grid = flat
    d0 = walk_distance(region, start, before_exit)
    r = lvl.solve(e, moves=moves, timeout=120)
    if not r["solution"]:
        return None
    n = len(r["solution"])
    if not (length[0] <= n <= length[1]):
        return None
    used = set(flat) - {0, 2, 3}
    return {"grid": flat, "solution": r["solution"], "nodes": r["nodes"],
            "detour": n - ((d0 or 0) + 1), "used": sorted(used)}


def parse_codes(text):
    out = {}
    for part in text.split(","):
        if ":" in part:
            c, rng_ = part.split(":")
            lo, hi = (rng_.split("-") + [rng_])[:2]
            out[int(c)] = (int(lo), int(hi))
        else:
            c = int(part)
            out[c] = DEFAULT_COUNTS.get(c, (1, 1)) if c not in CHESTS else (1, 1)
    return out


def read_mask(path):
    cells = set()
    with open(path) as f:
        for y, line in enumerate(f):
            for x, ch in enumerate(line.rstrip("\n")[:9]):
                if ch not in " .0":
                    cells.add((x, y))
    return cells


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("level", type=int)
    ap.add_argument("codes")
    ap.add_argument("--tries", type=int, default=40)
    ap.add_argument("--box", type=int, nargs=4, default=[1, 1, 7, 7])
    ap.add_argument("--cells", type=int, default=16)
    ap.add_argument("--length", type=int, nargs=2, default=[4, 40])
    ap.add_argument("--moves", type=int, default=60)
    ap.add_argument("--floorless", action="store_true")
    ap.add_argument("--mask")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) // 2))
    ap.add_argument("--show", type=int, default=3)
    a = ap.parse_args()
    codes = parse_codes(a.codes)
    mask = read_mask(a.mask) if a.mask else None
    work = [(a.level, codes, a.seed * 100003 + i, a.box, a.cells, a.floorless, mask, a.length,
             a.moves) for i in range(a.tries)]
    with multiprocessing.Pool(a.jobs) as pool:
        found = [r for r in pool.imap_unordered(candidate, work) if r]
    want = set(codes) - ({1} if a.floorless else set())
    found = [r for r in found if set(r["used"]) >= want - set(WALL_CANNONS)]
    found.sort(key=lambda r: (r["detour"], r["nodes"]))
    for r in found[-a.show:]:
        e = lvl.Entry(a.level)
        e.grid = r["grid"]
        e.normal = e.hard_solution = r["solution"]
        e.moves = e.hard = len(r["solution"])
        print("# detour %d, nodes %d, length %d: %s" % (r["detour"], r["nodes"],
                                                   len(r["solution"]), "".join(r["solution"])))
        print("level %d slack 3" % a.level)
        print("\n".join(board.picture(e.grid)))
        print()
    print("# %d of %d candidates won" % (len(found), a.tries), file=sys.stderr)


if __name__ == "__main__":
    main()
