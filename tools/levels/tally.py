"""The catalogue's counted facts over a range of levels, so that boards can be reworked in one
part of the catalogue while `verify`'s counts over all 120 keep: for each tile code the levels
that use it, and how many levels differ between the modes, have the camera at x 4 or k 4, view
size 11, face left, or store a grid of other than 99 cells.

    python3 tools/levels/tally.py LO HI                      the facts of levels LO to HI
    python3 tools/levels/tally.py LO HI --against FILE       and where they differ from FILE's
                                                             (for example the catalogue at main:
                                                             git show main:assets/levels/catalogue.txt)

    python3 tools/levels/tally.py LO HI --alike              the pairs of boards 60% alike or
                                                             more with a level of LO to HI in them:
                                                             as they stand (at the best translation),
                                                             then the pairs alike only once one is
                                                             mirrored or turned (metrics.SYMMETRIES)

Exits 1 when --against finds a difference or --alike a pair. A code must also never appear before the level that
first uses it over the whole catalogue; that is checked too.
Python 3 standard library only.
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import lvl  # noqa: E402
import metrics  # noqa: E402


def chest(v):
    return 31 <= v <= 38


def facts(entries, lo, hi):
    out = {}
    part = [entries[n] for n in sorted(entries) if lo <= n <= hi]
    codes = {}
    for e in part:
        for v in set(e.grid):
            codes.setdefault("chest" if chest(v) else v, 0)
            codes["chest" if chest(v) else v] += 1
    for v, k in codes.items():
        out["levels with code %s" % v] = k
    out["hard moves below moves"] = sum(1 for e in part if e.hard < e.moves)
    out["camera x 4"] = sum(1 for e in part if e.camera[0] == 4)
    out["camera k 4"] = sum(1 for e in part if e.camera[1] == 4)
    out["view size 11"] = sum(1 for e in part if e.size == 11)
    out["facing left"] = sum(1 for e in part if e.left)
    out["grids of other than 99 cells"] = sum(1 for e in part if len(e.grid) != 99)
    return out


def firsts(entries):
    first = {}
    for n in sorted(entries):
        for v in entries[n].grid:
            first.setdefault(v, n)
    return first


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("lo", type=int)
    ap.add_argument("hi", type=int)
    ap.add_argument("--against")
    ap.add_argument("--alike", action="store_true")
    a = ap.parse_args()
    _, now = lvl.read()
    if a.alike:
        found, turned = [], []
        for n in sorted(now):
            for m in sorted(now):
                if m <= n or not (a.lo <= n <= a.hi or a.lo <= m <= a.hi):
                    continue
                share, _ = metrics.similarity(now[n].grid, now[m].grid)
                if share >= 0.6:
                    found.append((share, n, m))
                    continue
                share, how = metrics.similarity_turned(now[n].grid, now[m].grid)
                if share >= 0.6:
                    turned.append((share, n, m, how))
        for share, n, m in sorted(found, reverse=True):
            print("%d/%d %.0f%%" % (n, m, share * 100))
        for share, n, m, how in sorted(turned, reverse=True):
            print("%d/%d %.0f%% (%d %s)" % (n, m, share * 100, m, how))
        print("%d pairs 60%% alike or more as they stand; mirrored or turned: %d pairs more" % (
            len(found), len(turned)))
        return 1 if found or turned else 0
    mine = facts(now, a.lo, a.hi)
    if not a.against:
        for k in sorted(mine, key=str):
            print("%s: %d" % (k, mine[k]))
        return 0
    _, was = lvl.read(a.against)
    theirs = facts(was, a.lo, a.hi)
    bad = 0
    for k in sorted(set(mine) | set(theirs), key=str):
        if mine.get(k, 0) != theirs.get(k, 0):
            print("%s: %d, was %d" % (k, mine.get(k, 0), theirs.get(k, 0)))
            bad = 1
    fn, fw = firsts(now), firsts(was)
    for v in sorted(set(fn) | set(fw)):
        if fn.get(v) != fw.get(v):
            print("code %d first used on level %s, was %s" % (v, fn.get(v), fw.get(v)))
            bad = 1
    if not bad:
        print("levels %d to %d: the same counted facts" % (a.lo, a.hi))
    return bad


if __name__ == "__main__":
    sys.exit(main())
