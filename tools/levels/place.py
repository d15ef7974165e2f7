"""Adding a tile to a board already in the catalogue, where it keeps the level solvable.

    python3 tools/levels/place.py LEVEL CODE [CODE2] [--tries N] [--grow] [--jobs N]

Tries the code (or a pair, such as the two teleport pads 5 6) on floor cells of the level,
solves each try, and writes the first that stays solvable with a shortest solution at least as
long as before (--grow: strictly longer, so the new tile adds to the puzzle) back into the
catalogue, with the new solution; Moves keeps its slack over Hard moves.
Python 3 standard library only.
"""
import argparse
import itertools
import multiprocessing
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import lvl  # noqa: E402


def attempt(args):
    entry, cells, codes, search = args
    e = lvl.Entry(entry.number)
    e.__dict__.update(entry.__dict__)
    e.grid = list(entry.grid)
    for c, v in zip(cells, codes):
        e.grid[c] = v
    r = lvl.solve(e, moves=search, timeout=600)
    return cells, e, r["solution"]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("level", type=int)
    ap.add_argument("codes", type=int, nargs="+")
    ap.add_argument("--tries", type=int, default=24)
    ap.add_argument("--grow", action="store_true")
    ap.add_argument("--jobs", type=int, default=6)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--on", type=int, default=1, help="the code of the cells to replace")
    a = ap.parse_args()
    header, entries = lvl.read()
    old = entries[a.level]
    base = len(old.hard_solution or [])
    slack = old.moves - old.hard
    cells = [i for i in range(81) if old.grid[i] == a.on]
    rng = random.Random(a.seed)
    combos = list(itertools.permutations(cells, len(a.codes)))
    rng.shuffle(combos)
    combos = combos[:a.tries]
    search = min(66, base + 12)
    work = [(old, c, a.codes, search) for c in combos]
    best = None
    with multiprocessing.Pool(a.jobs) as pool:
        for cells_, e, sol in pool.imap(attempt, work):
            if not sol:
                continue
            n = len(sol)
            if n > base or (n == base and not a.grow):
                best = (cells_, e, sol)
                break
    if not best:
        print("level %d: no placement of %s kept it solvable" % (a.level, a.codes))
        sys.exit(1)
    cells_, e, sol = best
    header, entries = lvl.read()
    e.hard = len(sol)
    e.moves = min(99, e.hard + slack)
    e.normal = e.hard_solution = sol
    entries[a.level] = e
    lvl.write(header, entries)
    print("level %d: %s at cells %s: %d moves (was %d) %s" % (
        a.level, a.codes, list(cells_), len(sol), base, "".join(sol)))


if __name__ == "__main__":
    main()
